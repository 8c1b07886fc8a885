#pragma once

// Declarations of the movie control's automation surface: its class and
// interface identifiers, the dispatch ids of the properties the forms use, and
// the property and method surface itself, declared once so that a host can put
// either the built-in engine or a registered control of this class behind it.

#include <cstdint>
#include <string>

namespace ShockwaveFlashObjects {

struct TGUID {
    std::uint32_t D1 = 0;
    std::uint16_t D2 = 0;
    std::uint16_t D3 = 0;
    std::uint8_t D4[8] = {};
};

// {D27CDB6E-AE6D-11CF-96B8-444553540000}
inline constexpr TGUID CLSID_ShockwaveFlash{
    0xD27CDB6E, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
// {D27CDB6C-AE6D-11CF-96B8-444553540000}
inline constexpr TGUID IID_IShockwaveFlash{
    0xD27CDB6C, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
// {D27CDB6D-AE6D-11CF-96B8-444553540000}
inline constexpr TGUID DIID__IShockwaveFlashEvents{
    0xD27CDB6D, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

using DISPID = std::int32_t;

// Properties reached through the dispatch interface.
inline constexpr DISPID DISPID_Movie = 102;
inline constexpr DISPID DISPID_Quality = 105;
inline constexpr DISPID DISPID_FrameNum = 107;
inline constexpr DISPID DISPID_BackgroundColor = 123;
inline constexpr DISPID DISPID_TotalFrames = 124;
inline constexpr DISPID DISPID_Playing = 125;
inline constexpr DISPID DISPID_ReadyState = -525;

// Events of the event interface (none is bound by the forms).
inline constexpr DISPID DISPID_OnReadyStateChange = -609;
inline constexpr DISPID DISPID_OnProgress = 1958;
inline constexpr DISPID DISPID_OnFSCommand = 150;

// Values of the Quality property.
inline constexpr int QualityLow = 0;
inline constexpr int QualityHigh = 1;

// BackgroundColor: -1 takes the movie's own colour; otherwise 0x00RRGGBB.
inline constexpr int BackgroundFromMovie = -1;

// ReadyState once the whole movie is loaded.
inline constexpr int ReadyStateComplete = 4;

// The property and method surface of IShockwaveFlash that hosts use.
class IShockwaveFlash {
  public:
    virtual ~IShockwaveFlash() = default;

    virtual void SetMovie(const std::string& path) = 0;
    virtual std::string Movie() const = 0;
    virtual void SetQuality(int quality) = 0;
    virtual int Quality() const = 0;
    virtual void SetBackgroundColor(int color) = 0;
    virtual int BackgroundColor() const = 0;
    virtual int ReadyState() const = 0;
    virtual int FrameNum() const = 0;
    virtual int TotalFrames() const = 0;
    virtual bool Playing() const = 0;

    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void StopPlay() = 0;
    virtual void GotoFrame(int frame) = 0;
};

} // namespace ShockwaveFlashObjects
