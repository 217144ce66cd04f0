#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

class TForm1;

// The program as an MPRIS media player on the session bus, which is how media keys and the
// desktop's sound applets reach it. Without a bus it does nothing and the program runs as ever.
class MprisService : public QObject {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("org.mpris.MediaPlayer2.zenerosta");
    static inline const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");

    MprisService(TForm1& window, const QDBusConnection& bus);
    ~MprisService() override;
    MprisService(const MprisService&) = delete;
    MprisService& operator=(const MprisService&) = delete;

    // The bus name owned; empty without a bus.
    const QString& busName() const { return busName_; }

private:
    void registerOnBus();

    QDBusConnection bus_;
    QString busName_;
};
