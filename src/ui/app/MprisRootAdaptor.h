/*
 * Serves the root MPRIS interface: fixed answers about the player, with Raise and Quit acting on
 * the main window. Each property reads one of the constant getters below.
 */
#pragma once

#include <QDBusAbstractAdaptor>
#include <QStringList>

class TForm1;

// org.mpris.MediaPlayer2: who the player is, and the window as the desktop may raise or close it.
class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ yes)
    Q_PROPERTY(bool CanRaise READ yes)
    Q_PROPERTY(bool HasTrackList READ no)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ none)
    Q_PROPERTY(QStringList SupportedMimeTypes READ none)
public:
    MprisRootAdaptor(QObject& service, TForm1& window);

    bool yes() const { return true; }
    bool no() const { return false; }
    QString identity() const { return QStringLiteral("Zenerosta"); }
    QString desktopEntry() const { return QStringLiteral("hu.zenerosta.Zenerosta"); }
    // Supplies the empty lists for both the URI schemes and the MIME types.
    QStringList none() const { return {}; }

public Q_SLOTS:
    void Raise();
    void Quit();

private:
    // Held by reference, so the window must outlive the adaptor.
    TForm1& window_;
};
