#pragma once

#include <QList>
#include <QString>

// One built-in skin: its name and the style sheet that draws every look in it.
struct Skin {
    QString name;
    QString (*styleSheet)();
};

// The eight built-in skins, in the order the skin manager holds them.
const QList<Skin>& builtInSkins();
