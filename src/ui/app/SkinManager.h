#pragma once

#include <QObject>
#include <QStringList>

// Holds the eight built-in skins and switches the whole program to one of them by name.
class SkinManager : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The built-in skins, in the order the manager holds them.
    static QStringList skinNames();
    // The style sheet of one skin; empty for an unknown name.
    static QString styleSheet(const QString& skinName);

    QString skinName() const { return skinName_; }
    // Restyles every window of the program and remembers the choice for the next start.
    void chooseSkin(const QString& skinName);
    // Restyles with the skin chosen last time, or with fallback when none was or it is no longer
    // built in; returns the skin used.
    QString restoreSkin(const QString& fallback);

private:
    void apply(const QString& skinName);

    QString skinName_;
};
