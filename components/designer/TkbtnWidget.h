/*
 * Caption, alignment and bevel width live in the owned model button, and their getters read them
 * back from it. The Qt properties wrap these accessors so that Designer can edit them.
 */
#pragma once

// TTkBtnWidget: a Qt widget that shows a TTkBtn, painted by the button itself, for
// forms laid out in Qt Designer.

#include <QPixmap>
#include <QWidget>
#include <memory>

// A forward declaration is enough for the unique_ptr member because the destructor is defined in
// the source file, where the type is complete.
class TTkBtn;

class TTkBtnWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QPixmap picture READ picture WRITE setPicture)
    Q_PROPERTY(Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(int bevelWidth READ bevelWidth WRITE setBevelWidth)

  public:
    // The values index a table in setAlignment, so a change of order must be made there too.
    enum Alignment { LeftJustify, RightJustify, Center };
    Q_ENUM(Alignment)

    explicit TTkBtnWidget(QWidget* parent = nullptr);
    ~TTkBtnWidget() override;

    QString caption() const;
    void setCaption(const QString& caption);
    QPixmap picture() const { return picture_; }
    void setPicture(const QPixmap& picture);
    Alignment alignment() const;
    void setAlignment(Alignment alignment);
    int bevelWidth() const;
    void setBevelWidth(int width);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    std::unique_ptr<TTkBtn> button_;
    // The pixmap as it was set, kept for the getter; the button holds a converted copy.
    QPixmap picture_;
};
