/*
 * Answers Designer's questions about one custom widget: its texts, icon and group, the form entry
 * to insert, and the widget itself.
 */
#pragma once

// Offers TTkBtnWidget in Qt Designer's widget box, in the group of the button's
// palette page.

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

class TTkBtnPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetInterface")
    Q_INTERFACES(QDesignerCustomWidgetInterface)

  public:
    explicit TTkBtnPlugin(QObject* parent = nullptr) : QObject(parent) {}

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    // False keeps Designer from accepting other widgets dropped into the button.
    bool isContainer() const override { return false; }
    QWidget* createWidget(QWidget* parent) override;
    QString domXml() const override;
};
