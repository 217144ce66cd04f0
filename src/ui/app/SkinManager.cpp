/*
 * Looks a skin up by name among the built-in skins and applies its style sheet to the whole
 * application. chooseSkin also stores the name under the "skin" settings key, and restoreSkin
 * reads that key back at the next start.
 */
#include "app/SkinManager.h"

#include "app/Skins.h"
#include "widgets/AppSettings.h"

#include <QApplication>

namespace {

const QString kKey = QStringLiteral("skin");

} // namespace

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

void SkinManager::chooseSkin(const QString& skinName) {
    apply(skinName);
    AppSettings().setValue(kKey, skinName);
}

QString SkinManager::restoreSkin(const QString& fallback) {
    const QString saved = AppSettings().value(kKey).toString();
    // A saved name that is no longer among skinNames() gives way to fallback. fallback itself is
    // not checked, so an unknown fallback applies an empty style sheet.
    apply(skinNames().contains(saved) ? saved : fallback);
    return skinName_;
}

void SkinManager::apply(const QString& skinName) {
    skinName_ = skinName;
    qApp->setStyleSheet(styleSheet(skinName));
}
