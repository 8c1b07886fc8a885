/*
 * Describes the button widget to Qt Designer and creates instances of it, taking the group from
 * the component registry.
 */
#include "components/designer/TkbtnPlugin.h"

#include "components/Tkbtn.h"
#include "components/designer/TkbtnWidget.h"
#include "platform/ComponentRegistry.h"

#include <QIcon>

QString TTkBtnPlugin::name() const {
    return QStringLiteral("TTkBtnWidget");
}

// The page the button registers itself on, so both palettes agree.
QString TTkBtnPlugin::group() const {
    // Registration comes first because the loop below searches the registry; if no entry has the
    // class name, the group is empty.
    Register();
    for (const TRegisteredComponent& entry : RegisteredComponents()) {
        if (entry.className == "TTkBtn") {
            return QString::fromStdString(entry.page);
        }
    }
    return {};
}

QString TTkBtnPlugin::toolTip() const {
    return QStringLiteral("Picture push-button");
}

QString TTkBtnPlugin::whatsThis() const {
    return QStringLiteral("A push button that shows a picture stretched over its face under its "
                          "caption; its bevel sinks while the left mouse button is held.");
}

QString TTkBtnPlugin::includeFile() const {
    return QStringLiteral("components/designer/TkbtnWidget.h");
}

QIcon TTkBtnPlugin::icon() const {
    return QIcon::fromTheme(QStringLiteral("insert-image"));
}

QWidget* TTkBtnPlugin::createWidget(QWidget* parent) {
    // A non-null parent owns the new widget and deletes it.
    return new TTkBtnWidget(parent);
}

QString TTkBtnPlugin::domXml() const {
    // The class here must match name(), or Designer cannot tie the form entry to this plugin. The
    // 75 by 25 geometry equals the button's default size.
    return QStringLiteral(R"(<ui language="c++">
 <widget class="TTkBtnWidget" name="tkBtn">
  <property name="geometry"><rect><x>0</x><y>0</y><width>75</width><height>25</height></rect></property>
 </widget>
</ui>
)");
}
