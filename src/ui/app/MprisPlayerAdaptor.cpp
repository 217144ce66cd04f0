/*
 * Serves the MPRIS player interface over D-Bus on top of PlaybackRemote. Properties are read live
 * from the remote. Commands are queued through later, so each one runs after the D-Bus reply.
 * announceChanges then compares status, song, length and volume with the values last announced and
 * sends one PropertiesChanged signal holding only what differs.
 */
#include "app/MprisPlayerAdaptor.h"

#include "app/MprisService.h"
#include "playback/PlaybackRemote.h"

#include <QDBusMessage>
#include <algorithm>

// command is copied into the lambda, so it outlives the caller's reference.
template <typename Command> void MprisPlayerAdaptor::later(const Command& command) {
    QMetaObject::invokeMethod(
        this,
        [this, command] {
            command();
            announceChanges();
        },
        Qt::QueuedConnection);
}

MprisPlayerAdaptor::MprisPlayerAdaptor(QObject& service, PlaybackRemote& remote,
                                       const QDBusConnection& bus)
    : QDBusAbstractAdaptor(&service), remote_(remote), bus_(bus), status_(playbackStatus()),
      song_(remote.song()), lengthMs_(remote.lengthMs()), volume_(volume()) {
    // Changes come in bursts (a song ends and the next one starts in the same tick); queued, the
    // desktop sees where a burst ends and not the stop in between.
    connect(&remote_, &PlaybackRemote::changed, this, &MprisPlayerAdaptor::announceChanges,
            Qt::QueuedConnection);
}

QString MprisPlayerAdaptor::playbackStatus() const {
    switch (remote_.mode()) {
    case PlayerMode::Playing:
        return QStringLiteral("Playing");
    case PlayerMode::Paused:
        return QStringLiteral("Paused");
    default:
        return QStringLiteral("Stopped");
    }
}

bool MprisPlayerAdaptor::canSeek() const {
    return remote_.mode() == PlayerMode::Playing;
}

QVariantMap MprisPlayerAdaptor::metadata() {
    return metadata_.of(remote_.song(), remote_.lengthMs());
}

double MprisPlayerAdaptor::volume() const {
    return remote_.volume();
}

void MprisPlayerAdaptor::setVolume(double share) {
    remote_.setVolume(share);
}

// Read from the player when asked and never announced: clients count on from the last reading.
qlonglong MprisPlayerAdaptor::position() const {
    // Milliseconds become microseconds, widened first as with the length.
    return qlonglong(remote_.positionMs()) * 1000;
}

void MprisPlayerAdaptor::Play() {
    later([this] { remote_.play(); });
}

void MprisPlayerAdaptor::Pause() {
    later([this] { remote_.pause(); });
}

void MprisPlayerAdaptor::PlayPause() {
    later([this] { remote_.playPause(); });
}

void MprisPlayerAdaptor::Stop() {
    later([this] { remote_.stop(); });
}

void MprisPlayerAdaptor::Next() {
    later([this] { remote_.next(); });
}

void MprisPlayerAdaptor::Previous() {
    later([this] { remote_.previous(); });
}

void MprisPlayerAdaptor::Seek(qlonglong offsetUs) {
    later([this, offsetUs] {
        if (!canSeek())
            return;
        // The target is clamped at zero, so seeking 10 s back from 4 s lands at the start; a
        // target past the end starts the next song instead.
        const qlonglong target = std::max(position() + offsetUs, 0LL);
        if (target > qlonglong(remote_.lengthMs()) * 1000)
            remote_.next();
        else
            seekTo(target);
    });
}

// A request for a song that is no longer current is stale.
void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& track, qlonglong positionUs) {
    later([this, track, positionUs] {
        // Taken through metadata(), whose id stays the same while the song is unchanged.
        const auto current =
            metadata().value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>();
        if (track == current && positionUs >= 0 &&
            positionUs <= qlonglong(remote_.lengthMs()) * 1000)
            seekTo(positionUs);
    });
}

void MprisPlayerAdaptor::seekTo(qlonglong positionUs) {
    // Seeked is sent only when the remote accepted the seek, and it carries the position the
    // remote then reports.
    if (remote_.seek(int(positionUs / 1000)))
        Q_EMIT Seeked(position());
}

void MprisPlayerAdaptor::announceChanges() {
    QVariantMap changed;
    if (const QString status = playbackStatus(); status != status_) {
        // CanSeek follows the playing state, so it is resent along with the status.
        changed.insert(QStringLiteral("PlaybackStatus"), status_ = status);
        changed.insert(QStringLiteral("CanSeek"), canSeek());
    }
    if (remote_.song() != song_ || remote_.lengthMs() != lengthMs_) {
        song_ = remote_.song();
        lengthMs_ = remote_.lengthMs();
        // A change of length alone also resends Metadata, which carries mpris:length.
        changed.insert(QStringLiteral("Metadata"), metadata());
    }
    if (const double now = volume(); now != volume_)
        changed.insert(QStringLiteral("Volume"), volume_ = now);
    // The new values are recorded even without a connection, so they are not sent later.
    if (changed.isEmpty() || !bus_.isConnected())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(
        MprisService::kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    // The empty list is the one of invalidated properties.
    signal << QStringLiteral("org.mpris.MediaPlayer2.Player") << changed << QStringList();
    bus_.send(signal);
}
