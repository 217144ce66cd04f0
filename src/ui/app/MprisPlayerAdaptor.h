#pragma once

#include "app/MprisMetadata.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QVariantMap>
#include <string>

class PlaybackRemote;

// org.mpris.MediaPlayer2.Player: the transport commands and what is playing. QtDBus sends no
// PropertiesChanged of its own, so this sends it whenever the player's state has changed.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ yes)
    Q_PROPERTY(bool CanGoPrevious READ yes)
    Q_PROPERTY(bool CanPlay READ yes)
    Q_PROPERTY(bool CanPause READ yes)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ yes)
public:
    MprisPlayerAdaptor(QObject& service, PlaybackRemote& remote, const QDBusConnection& bus);

    QString playbackStatus() const;
    double rate() const { return 1.0; }
    void setRate(double) {}
    QVariantMap metadata();
    double volume() const;
    void setVolume(double share);
    qlonglong position() const;
    bool yes() const { return true; }
    // As the window's seek bar, which moves only a playing song.
    bool canSeek() const;

public Q_SLOTS:
    void Play();
    void Pause();
    void PlayPause();
    void Stop();
    void Next();
    void Previous();
    void Seek(qlonglong offsetUs);
    void SetPosition(const QDBusObjectPath& track, qlonglong positionUs);

Q_SIGNALS:
    void Seeked(qlonglong positionUs);

private:
    // Runs after the call has been answered: a message box the command shows must not hold the
    // caller, and the change it makes is announced at once.
    template <typename Command> void later(const Command& command);
    void seekTo(qlonglong positionUs);
    void announceChanges();

    PlaybackRemote& remote_;
    QDBusConnection bus_;
    MprisMetadata metadata_;
    // As last announced.
    QString status_;
    std::string song_;
    int lengthMs_;
    double volume_;
};
