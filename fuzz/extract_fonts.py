#!/usr/bin/env python3
"""Seeds for the text fuzz target: every DefineFont, DefineFont2 and
DefineFont3 tag of the movies under a folder, as the target reads them (a
mode byte, then the tag's body), named by content so copies merge.
Usage: extract_fonts.py MOVIE_FOLDER OUT_FOLDER [MAX_BYTES]"""
import hashlib
import lzma
import pathlib
import struct
import sys
import zlib

MODES = {10: 1, 48: 2, 75: 3}


def body_of(data):
    if data[:3] == b"FWS":
        return data[8:]
    if data[:3] == b"CWS":
        return zlib.decompressobj().decompress(data[8:])
    if data[:3] == b"ZWS":
        return lzma.LZMADecompressor(lzma.FORMAT_RAW, filters=[
            {"id": lzma.FILTER_LZMA1, "dict_size": struct.unpack("<I", data[13:17])[0],
             "lc": 3, "lp": 0, "pb": 2}]).decompress(data[17:])
    return None


def tags(body):
    bits = body[0] >> 3
    pos = (5 + 4 * bits + 7) // 8 + 4
    while pos + 2 <= len(body):
        code_len = struct.unpack_from("<H", body, pos)[0]
        pos += 2
        code, length = code_len >> 6, code_len & 63
        if length == 63:
            if pos + 4 > len(body):
                return
            length = struct.unpack_from("<I", body, pos)[0]
            pos += 4
        yield code, body[pos:pos + length]
        pos += length
        if code == 0:
            return


def main():
    folder, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    limit = int(sys.argv[3]) if len(sys.argv) > 3 else 16384
    written = 0
    for movie in folder.rglob("*.swf"):
        try:
            body = body_of(movie.read_bytes())
            found = list(tags(body)) if body else []
        except (lzma.LZMAError, zlib.error, struct.error, IndexError):
            continue
        for code, tag in found:
            if code in MODES and len(tag) + 1 <= limit:
                seed = bytes([MODES[code]]) + tag
                name = out / hashlib.sha1(seed).hexdigest()[:16]
                if not name.exists():
                    name.write_bytes(seed)
                    written += 1
    print(f"{written} font seeds")


if __name__ == "__main__":
    main()
