#pragma once

#include <QSettings>

// The program's settings file, $XDG_CONFIG_HOME/zenerosta/zenerosta.conf, named here once so that
// it does not follow the application's display name.
class AppSettings : public QSettings {
public:
    AppSettings()
        : QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("zenerosta"),
                    QStringLiteral("zenerosta")) {}
};
