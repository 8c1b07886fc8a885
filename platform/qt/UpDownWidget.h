#pragma once

// The up-down control: two arrow buttons stacked, the upper one stepping up.
// Holding an arrow repeats it, as the native control does.

#include <QWidget>
#include <functional>

class QToolButton;

namespace glimmer::qt {

class UpDownWidget : public QWidget {
  public:
    explicit UpDownWidget(QWidget* parent);

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

    // Runs with true for the upper arrow, false for the lower one.
    std::function<void(bool up)> OnStep;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace glimmer::qt
