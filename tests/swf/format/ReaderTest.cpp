/*
 * Checks the reader that takes bytes, bit fields, variable-length integers and strings from a byte
 * buffer. One position runs through the mixed reads, so many tests follow a read with another to
 * show where the first one stopped. Reads that do not fit must throw ReadError and leave the
 * position alone.
 */
#include "swf/format/Reader.h"

#include <gtest/gtest.h>
#include <vector>

using swf::Reader;
using swf::ReadError;

TEST(Reader, ReadsLittleEndianIntegers) {
    const std::vector<std::uint8_t> data{0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF};
    Reader r(data);
    EXPECT_EQ(r.u16(), 0x1234);
    EXPECT_EQ(r.u32(), 0x12345678u);
    EXPECT_EQ(r.s16(), -2);
    EXPECT_TRUE(r.atEnd());
}

TEST(Reader, ReadsBitFieldsAcrossBytesMostSignificantFirst) {
    // 1011 0011 1100 0101
    const std::vector<std::uint8_t> data{0xB3, 0xC5};
    Reader r(data);
    // The fields split the bits as 101, 1001111 and 000101; the second one spans both bytes.
    EXPECT_EQ(r.ub(3), 0b101u);
    EXPECT_EQ(r.ub(7), 0b1001111u);
    EXPECT_EQ(r.sb(6), 5);
}

TEST(Reader, SignExtendsSignedFields) {
    struct Case {
        std::uint8_t byte;
        unsigned bits;
        std::int32_t expected;
    };
    // Fields are taken from the top of the byte, and their first bit is the sign: 01 is 1, 11 is
    // -1.
    const Case cases[] = {
        {0b1000'0000, 1, -1},   {0b0100'0000, 2, 1},   {0b1100'0000, 2, -1},
        {0b1000'0000, 8, -128}, {0b0111'1111, 8, 127}, {0b1110'0000, 3, -1},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> data{c.byte};
        Reader r(data);
        EXPECT_EQ(r.sb(c.bits), c.expected) << "byte " << int(c.byte) << " bits " << c.bits;
    }
}

TEST(Reader, ByteReadsRealignAfterBits) {
    const std::vector<std::uint8_t> data{0xFF, 0x2A};
    Reader r(data);
    EXPECT_EQ(r.ub(3), 7u);
    // Five bits of the first byte are still unread; the byte read drops them.
    EXPECT_EQ(r.u8(), 0x2A);
}

TEST(Reader, DecodesEncodedU32) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::uint32_t value;
    };
    // Each byte carries seven bits, lowest first, and its top bit says that another follows: 0x80
    // 0x01 is 0 + (1 << 7) = 128.
    const Case cases[] = {{{0x00}, 0},
                          {{0x7F}, 127},
                          {{0x80, 0x01}, 128},
                          {{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, 0xFFFFFFFFu}};
    for (const auto& c : cases) {
        Reader r(c.bytes);
        EXPECT_EQ(r.encodedU32(), c.value);
        EXPECT_TRUE(r.atEnd());
    }
}

TEST(Reader, StringsEndAtZeroOrAtDataEnd) {
    const std::vector<std::uint8_t> data{'a', 'b', 0, 'c', 'd'};
    Reader r(data);
    EXPECT_EQ(r.string(), "ab");
    EXPECT_EQ(r.string(), "cd");
    EXPECT_TRUE(r.atEnd());
}

TEST(Reader, ReadingPastTheEndThrowsAndKeepsPosition) {
    const std::vector<std::uint8_t> data{1, 2, 3};
    Reader r(data);
    r.u8();
    EXPECT_THROW(r.u32(), ReadError);
    EXPECT_EQ(r.position(), 1u);
    // Starts at the second byte, since the failed u32 consumed nothing.
    EXPECT_EQ(r.u16(), 0x0302);
    EXPECT_THROW(r.ub(1), ReadError);
    EXPECT_THROW(r.bytes(1), ReadError);
}

TEST(Reader, RefusesBitFieldsWiderThan32) {
    const std::vector<std::uint8_t> data(8, 0xFF);
    Reader r(data);
    EXPECT_THROW(r.ub(33), ReadError);
    // The two 32-bit reads need all eight bytes, so the refused one must not have taken any.
    EXPECT_EQ(r.ub(32), 0xFFFFFFFFu);
    EXPECT_EQ(r.sb(32), -1);
}

TEST(Reader, SubReaderIsBoundedToItsSlice) {
    const std::vector<std::uint8_t> data{1, 2, 3, 4};
    Reader r(data);
    Reader sub = r.sub(2);
    EXPECT_EQ(sub.u16(), 0x0201);
    EXPECT_THROW(sub.u8(), ReadError);
    // Taking the slice moved the parent past it, whatever the slice's own reader does.
    EXPECT_EQ(r.u16(), 0x0403);
}
