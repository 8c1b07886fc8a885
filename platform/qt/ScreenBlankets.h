#pragma once

// Black windows over every screen but the one a full-screen form covers, so a
// saver hides the whole desktop on every monitor. They take no focus; input
// over them reaches the form through its pointer and keyboard grab.

#include <QWidget>
#include <memory>
#include <vector>

namespace glimmer::qt {

class ScreenBlankets {
  public:
    // Covers every screen other than the one `form` fills.
    void Cover(QWidget& form);
    // Takes the blankets away when they were laid for `form`.
    void Remove(const QWidget& form);
    std::size_t Count() const { return blankets_.size(); }

  private:
    void Clear();

    const QWidget* form_ = nullptr; // only compared, never used
    std::vector<std::unique_ptr<QWidget>> blankets_;
};

} // namespace glimmer::qt
