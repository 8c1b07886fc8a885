#pragma once

// TGraphic, TBitmap (32-bit premultiplied pixels) and TPicture, which owns one graphic.

#include "platform/Component.h"
#include "platform/Events.h"
#include "platform/Graphics.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TGraphic {
  public:
    virtual ~TGraphic() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Empty() const = 0;
    virtual PixelsView Pixels() const = 0;
    virtual std::unique_ptr<TGraphic> Clone() const = 0;
    virtual void LoadFromFile(const std::string& path) = 0;
};

class TBitmap : public TGraphic {
  public:
    TBitmap() = default;
    TBitmap(int width, int height, std::uint32_t argb = 0xFF000000u);

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool Empty() const override { return width_ <= 0 || height_ <= 0; }
    PixelsView Pixels() const override;
    std::unique_ptr<TGraphic> Clone() const override;
    // Reads an uncompressed 24- or 32-bit BMP file; raises EInvalidGraphic otherwise.
    void LoadFromFile(const std::string& path) override;

    void SetSize(int width, int height);
    std::uint32_t Pixel(int x, int y) const { return pixels_.at(Index(x, y)); }
    void SetPixel(int x, int y, std::uint32_t argb) { pixels_.at(Index(x, y)) = argb; }

  private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

class TPicture {
  public:
    TPicture() = default;
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    // The graphic held, or null when the picture is empty.
    TGraphic* Graphic() const { return graphic_.get(); }
    // The graphic as a bitmap; an empty picture gets an empty bitmap.
    TBitmap* Bitmap();
    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }

    // Copies the other picture's graphic (null empties this one).
    void Assign(const TPicture* other);
    void SetGraphic(std::unique_ptr<TGraphic> graphic);
    // Loads by extension; .bmp is the format the toolkit reads.
    void LoadFromFile(const std::string& path);

    TNotifyEvent OnChange;

  private:
    void Changed();

    std::unique_ptr<TGraphic> graphic_;
};
