#include "app/SkinManager.h"

#include "app/Skins.h"

#include <QApplication>

QStringList SkinManager::skinNames() {
    QStringList names;
    for (const Skin& skin : builtInSkins())
        names.append(skin.name);
    return names;
}

QString SkinManager::styleSheet(const QString& skinName) {
    for (const Skin& skin : builtInSkins())
        if (skin.name == skinName)
            return skin.styleSheet();
    return {};
}

void SkinManager::setSkinName(const QString& skinName) {
    skinName_ = skinName;
    qApp->setStyleSheet(styleSheet(skinName));
}
