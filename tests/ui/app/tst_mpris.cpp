/*
 * Tests the MPRIS D-Bus service end to end. A Session builds the app fixture, an MprisService on
 * the session bus, and a Desktop that holds its own bus connection; the Desktop calls methods,
 * reads properties and records every PropertiesChanged and Seeked signal. Most tests stop the
 * window's timer, settle the Desktop, send commands, sync, and then compare the fake player's
 * logged calls, the announced values and the window's state. The data functions fill the tables
 * that their tests read. The last test starts the real program under four bus environments.
 */
#include "app/MprisService.h"
#include "lists/ListLine.h"
#include "lists/SongListBox.h"
#include "playback/GstPlayer.h"
#include "support/AppFixture.h"
#include "support/AudioFiles.h"
#include "support/GeneratedAudio.h"
#include "support/SoundServer.h"
#include "support/TempDir.h"
#include "widgets/Look.h"
#include "widgets/PathLabel.h"
#include "widgets/SkinButton.h"

#include <QCheckBox>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <initializer_list>
#include <optional>

using Calls = std::vector<std::string>;
// Lets the fake player's call log serve as a QTest data column and be compared with QTEST.
Q_DECLARE_METATYPE(Calls)

namespace {

// Builds a QStringList from UTF-8 literals. For example, texts({"Play", "Pause"}) gives a
// two-element list that is used both as commands and as expected statuses.
QStringList texts(std::initializer_list<const char*> items) {
    QStringList list;
    for (const char* item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

// The standard properties interface and the two MPRIS interfaces served at MprisService::kPath.
// Only changes on kPlayer are recorded.
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
constexpr int kPatience = 30000; // ms a real song or program may take on a loaded machine

// The desktop's side of the bus: a connection of its own, so that every call and signal passes
// the bus daemon as a media-key daemon's would.
class Desktop : public QObject {
    Q_OBJECT
public:
    // Every PropertiesChanged of the player interface, oldest first.
    QList<QVariantMap> changes;
    // Every Seeked: the new position.
    QList<qlonglong> seeks;

    // Subscribes on the Desktop's own connection, matched by service name. theProgram passes a
    // second instance's name, so signals from any other name are not recorded.
    explicit Desktop(const QString& service = MprisService::kName) : service_(service) {
        bus_.connect(service_, MprisService::kPath, kProperties,
                     QStringLiteral("PropertiesChanged"), this,
                     SLOT(record(QString, QVariantMap, QStringList)));
        bus_.connect(service_, MprisService::kPath, kPlayer, QStringLiteral("Seeked"), this,
                     SLOT(recordSeek(qlonglong)));
    }
    // connectToBus with the name "desktop" hands back the already open connection, so two Desktops
    // can share one. Each Desktop therefore removes exactly its own two subscriptions.
    ~Desktop() override {
        bus_.disconnect(service_, MprisService::kPath, kProperties,
                        QStringLiteral("PropertiesChanged"), this,
                        SLOT(record(QString, QVariantMap, QStringList)));
        bus_.disconnect(service_, MprisService::kPath, kPlayer, QStringLiteral("Seeked"), this,
                        SLOT(recordSeek(qlonglong)));
    }

    // Lets theProgram ask the bus daemon whether a name is registered.
    QDBusConnection& bus() { return bus_; }

    // Waits for the answer while handling events, since the player may be served by this very
    // thread; not in an event loop of its own, which a quitting window would end.
    QDBusMessage call(const QString& interface, const QString& method,
                      const QVariantList& arguments = {}) {
        // On timeout this returns a default QDBusMessage, whose type is not ReplyMessage, so a
        // hung service fails the checks instead of blocking the test.
        QDBusMessage message =
            QDBusMessage::createMethodCall(service_, MprisService::kPath, interface, method);
        message.setArguments(arguments);
        const QDBusPendingCall pending = bus_.asyncCall(message);
        if (!QTest::qWaitFor([&] { return pending.isFinished(); }, kPatience))
            return {};
        return pending.reply();
    }

    // An error reply or a timeout fails the test. QCOMPARE returns only from this helper, so the
    // calling test goes on after a failure.
    void command(const QString& method, const QVariantList& arguments = {}) {
        QCOMPARE(call(kPlayer, method, arguments).type(), QDBusMessage::ReplyMessage);
    }

    // Get answers with the value wrapped in a D-Bus variant as its first argument. After an error
    // there are no arguments, so the result is an invalid QVariant (empty string, 0).
    QVariant property(const QString& interface, const QString& name) {
        const QDBusMessage reply = call(kProperties, QStringLiteral("Get"), {interface, name});
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    // Metadata is an a{sv} dictionary that arrives as a QDBusArgument inside the variant, so it
    // must be demarshalled.
    QVariantMap metadata() {
        return qdbus_cast<QVariantMap>(property(kPlayer, QStringLiteral("Metadata")));
    }

    // A call is answered after every signal and queued command that came before it.
    void sync() {
        // Only the round trip matters here; the Identity value is ignored.
        property(kRoot, QStringLiteral("Identity"));
        // Lets the record slots run for signals that arrived before the reply.
        QCoreApplication::processEvents();
    }

    // Forgets what earlier steps announced.
    void settle() {
        sync();
        changes.clear();
        seeks.clear();
    }

    // Keeps order and skips changes that lack the property. For example, Play, Pause, Play give
    // {"Playing", "Paused", "Playing"}. Volume doubles become strings, which tests convert back.
    QStringList announced(const QString& property) const {
        QStringList values;
        for (const QVariantMap& changed : changes)
            if (changed.contains(property))
                values.append(changed.value(property).toString());
        return values;
    }

    // Searches from the newest change for one that carries Metadata. It returns an empty map when
    // none does, and fileOf then yields an empty string.
    QVariantMap lastMetadata() const {
        for (auto it = changes.crbegin(); it != changes.crend(); ++it)
            if (it->contains(QStringLiteral("Metadata")))
                return qdbus_cast<QVariantMap>(it->value(QStringLiteral("Metadata")));
        return {};
    }

private Q_SLOTS:
    // The list of invalidated properties is not kept; only the changed values are.
    void record(const QString& interface, const QVariantMap& changed, const QStringList&) {
        if (interface == kPlayer)
            changes.append(changed);
    }
    // Positions are in microseconds, as MPRIS sends them.
    void recordSeek(qlonglong positionUs) { seeks.append(positionUs); }

private:
    QString service_;
    QDBusConnection bus_ =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("desktop"));
};

QString url(const QVariantMap& metadata) {
    return metadata.value(QStringLiteral("xesam:url")).toString();
}

// Turns the file URL in xesam:url back into a local path. A missing url gives an empty string.
QString fileOf(const QVariantMap& metadata) {
    return QUrl(url(metadata)).toLocalFile();
}

// The program on the private bus with a fake player whose ticks the test runs itself, or with
// the real player and its own timers.
struct Session {
    // Members are built in declaration order, so the fixture exists before the controls and the
    // service take its form.
    AppFixture f;
    MainControls w = f.controls();
    MprisService service{f.form(), QDBusConnection::sessionBus()};
    Desktop desktop;

    // An empty function means the fake player. Its window timer is stopped, so only tick()
    // advances the window. settle drops whatever the service announced while starting.
    explicit Session(const std::function<void(Platform&)>& realPlayer = {}) : f(realPlayer) {
        if (!realPlayer) {
            w.Timer1->stop();
        }
        desktop.settle();
    }

    // Runs by hand the tick that Timer1 would have run.
    void tick() { w.form.Timer1Timer(); }

    // Returns and clears the fake player's log, so each check sees only the calls made since the
    // previous take.
    Calls takeCalls() { return std::exchange(f.player.calls, {}); }

    // Each line is 150 spaces followed by the path. The tests expect the player and labels to get
    // plain paths such as /full/1.mp3 from these lines.
    void fill(SongListBox* list, const QString& folder) {
        const std::string label(150, ' ');
        std::vector<std::string> lines;
        for (const char* name : {"/0.mp3", "/1.mp3", "/2.mp3"})
            lines.push_back(label + folder.toStdString() + name);
        list->lines().replaceAll(lines);
    }
};

// Tags written by mutagen with Latin-1 texts, whose bytes the program reads as Windows-1250.
void writeTags(const std::string& file, const QString& which) {
    // Writes title, artist and album with encoding 0. With "v1" it also writes ID3v1 and then
    // strips ID3v2, leaving only v1; otherwise it writes ID3v2.3 alone.
    const QString script = QStringLiteral(R"(
import sys
from mutagen.id3 import ID3, TIT2, TPE1, TALB, delete
t = ID3()
t.add(TIT2(encoding=0, text="Sz\u00f5l\u00f5 \u00e9s f\u00fbz"))
t.add(TPE1(encoding=0, text="T\u00fbzk\u00f5"))
t.add(TALB(encoding=0, text="\u00d5sz"))
t.save(sys.argv[1], v1=2 if sys.argv[2] == "v1" else 0, v2_version=3)
if sys.argv[2] == "v1":
    delete(sys.argv[1], delete_v1=False, delete_v2=True)
)");
    // Debian's Python, which has the python3-mutagen package.
    QCOMPARE(QProcess::execute(QStringLiteral("/usr/bin/python3"),
                               {QStringLiteral("-c"), script, QString::fromStdString(file), which}),
             0);
}

// Whether the sound server has a client of this process.
bool soundClientOf(qint64 pid) {
    // A failed pactl gives an empty optional, which counts as no client.
    const auto clients = pactl({QStringLiteral("list"), QStringLiteral("clients")});
    return clients && clients->contains(QStringLiteral("application.process.id = \"%1\"").arg(pid));
}

} // namespace

// Each private slot is one test, and each _data slot fills the table of the test named after it.
// dir_ lives across all the tests.
class MprisTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void commandsActAsTheButtons_data();
    void commandsActAsTheButtons();
    void nextAndPreviousWalkTheAdvanceList_data();
    void nextAndPreviousWalkTheAdvanceList();
    void theWindowIsFollowed();
    void seekingMovesAPlayingSong_data();
    void seekingMovesAPlayingSong();
    void metadataFromTheTags_data();
    void metadataFromTheTags();
    void volumeIsTheVolumeControl();
    void raiseShowsTheWindow();
    void quitAsksAsTheExitButton_data();
    void quitAsksAsTheExitButton();
    void withoutABusTheWindowWorks();
    void realPlayerIsFollowed();
    void theProgram_data();
    void theProgram();

private:
    TempDir dir_;
};

// Fails the whole run at once when the environment cannot host these tests. soundServerProblem is
// empty when the sound server is usable.
void MprisTest::initTestCase() {
    if (!QDBusConnection::sessionBus().isConnected())
        QFAIL("No session bus: the test command runs this under dbus-run-session");
    if (const QByteArray problem = soundServerProblem(); !problem.isEmpty())
        QFAIL(problem.constData());
}

// Columns: the current song, the commands sent in order, the expected player calls, and the
// statuses announced. Resuming shows up as a second "pause" call.
void MprisTest::commandsActAsTheButtons_data() {
    QTest::addColumn<QString>("song");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<Calls>("calls");
    QTest::addColumn<QStringList>("statuses"); // as announced, in order
    const QString a = QStringLiteral("/music/a.mp3");
    const QString playing = QStringLiteral("Playing");
    const QString paused = QStringLiteral("Paused");
    QTest::newRow("Play starts the current song")
        << a << texts({"Play"}) << Calls{"open /music/a.mp3", "play"} << QStringList{playing};
    QTest::newRow("Pause") << a << texts({"Play", "Pause"})
                           << Calls{"open /music/a.mp3", "play", "pause"}
                           << QStringList{playing, paused};
    QTest::newRow("Play resumes a paused song")
        << a << texts({"Play", "Pause", "Play"})
        << Calls{"open /music/a.mp3", "play", "pause", "pause"}
        << QStringList{playing, paused, playing};
    QTest::newRow("PlayPause starts, pauses and resumes")
        << a << texts({"PlayPause", "PlayPause", "PlayPause"})
        << Calls{"open /music/a.mp3", "play", "pause", "pause"}
        << QStringList{playing, paused, playing};
    QTest::newRow("Stop a paused song") << a << texts({"Play", "Pause", "Stop"})
                                        << Calls{"open /music/a.mp3", "play", "pause", "stop"}
                                        << QStringList{playing, paused, QStringLiteral("Stopped")};
    QTest::newRow("Play while playing changes nothing")
        << a << texts({"Play", "Play"}) << Calls{"open /music/a.mp3", "play"}
        << QStringList{playing};
    QTest::newRow("Pause and Stop while stopped do nothing")
        << a << texts({"Pause", "Stop"}) << Calls{} << QStringList{};
    // With no current song, nothing reaches the player and nothing is announced.
    QTest::newRow("no current song")
        << QString() << texts({"Play", "PlayPause"}) << Calls{} << QStringList{};
}

void MprisTest::commandsActAsTheButtons() {
    QFETCH(QString, song);
    QFETCH(QStringList, commands);
    QFETCH(QStringList, statuses);
    Session s;
    s.f.app->currentSong().setPath(song.toStdString());
    s.desktop.settle();
    for (const QString& command : commands) {
        s.desktop.command(command);
        s.desktop.sync();
    }
    QTEST(s.takeCalls(), "calls");
    QCOMPARE(s.desktop.announced(QStringLiteral("PlaybackStatus")), statuses);
    // The expected final status is the last one announced, or "Stopped" when none was. An empty
    // list gives value(-1), which is out of range, so the default is used.
    const QString status = statuses.value(statuses.size() - 1, QStringLiteral("Stopped"));
    QCOMPARE(s.desktop.property(kPlayer, QStringLiteral("PlaybackStatus")).toString(), status);
    // The window shows the same, and its ticks announce nothing twice.
    s.tick();
    s.desktop.sync();
    // PlayBtn looks huge only while playing, and BeallitBtn only while paused.
    QCOMPARE(Look::of(s.w.PlayBtn) == Look::kButtonHuge, status == QLatin1String("Playing"));
    QCOMPARE(Look::of(s.w.BeallitBtn) == Look::kButtonHuge, status == QLatin1String("Paused"));
    // The tick must not announce the status again.
    QCOMPARE(s.desktop.announced(QStringLiteral("PlaybackStatus")), statuses);
    // No message box may appear along the way.
    QVERIFY(s.f.boxes.shown().isEmpty());
}

void MprisTest::nextAndPreviousWalkTheAdvanceList_data() {
    QTest::addColumn<bool>(
        "selection");             // the list auto-advance walks: the selection, else the full
    // Row -1 leaves nothing selected and nothing playing.
    QTest::addColumn<int>("row"); // the line played first; -1: none selected, nothing played
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("newRow");
    QTest::addColumn<bool>("starts");
    QTest::newRow("Next in the full list") << false << 0 << "Next" << 1 << true;
    QTest::newRow("Next in the selection") << true << 0 << "Next" << 1 << true;
    QTest::newRow("Next with no line selected") << true << -1 << "Next" << 0 << true;
    // Next at the last line keeps the row and starts nothing.
    QTest::newRow("Next after the last line") << false << 2 << "Next" << 2 << false;
    QTest::newRow("Previous in the selection") << true << 2 << "Previous" << 1 << true;
    QTest::newRow("Previous in the full list") << false << 1 << "Previous" << 0 << true;
    QTest::newRow("Previous at the first line") << true << 0 << "Previous" << 0 << false;
}

void MprisTest::nextAndPreviousWalkTheAdvanceList() {
    QFETCH(bool, selection);
    QFETCH(int, row);
    QFETCH(QString, command);
    QFETCH(int, newRow);
    QFETCH(bool, starts);
    Session s;
    s.fill(s.w.BejovoListBox, QStringLiteral("/full"));
    s.fill(s.w.KimenoListBox, QStringLiteral("/selection"));
    // TCheck and VCheck choose which list auto-advance walks: the full list or the selection.
    s.w.TCheck->setChecked(!selection);
    s.w.VCheck->setChecked(selection);
    SongListBox* list = selection ? s.w.KimenoListBox : s.w.BejovoListBox;
    const QString folder = selection ? QStringLiteral("/selection") : QStringLiteral("/full");
    if (row >= 0) {
        list->setItemIndex(row);
        s.f.app->currentSong().setPath(LinePath(list->lines().line(row)));
        s.w.PlayBtn->click();
    }
    // Drops the calls and announcements made by the setup, so only the command is judged.
    s.takeCalls();
    s.desktop.settle();

    s.desktop.command(command);
    s.desktop.sync();
    // For example, "/selection", "/" and 1 give "/selection/1.mp3".
    const std::string song = folder.toStdString() + "/" + std::to_string(newRow) + ".mp3";
    QCOMPARE(list->itemIndex(), newRow);
    const Calls calls = starts ? Calls{"open " + song, "play"} : Calls{};
    QCOMPARE(s.takeCalls(), calls);
    if (starts) {
        QCOMPARE(s.w.ElerLabel->path(), song);
        QCOMPARE(fileOf(s.desktop.lastMetadata()), QString::fromStdString(song));
        QCOMPARE(s.desktop.metadata(), s.desktop.lastMetadata());
    } else {
        QVERIFY(s.desktop.changes.isEmpty());
    }
    QCOMPARE(s.desktop.property(kPlayer, QStringLiteral("PlaybackStatus")).toString(),
             row >= 0 || starts ? QStringLiteral("Playing") : QStringLiteral("Stopped"));
}

// What the user does in the window and what the player does by itself reach the desktop.
void MprisTest::theWindowIsFollowed() {
    Session s;
    // Lengths are in ms on the fake player and in µs on the bus: 60000 ms is announced as
    // 60000000.
    s.f.player.setLength(60000);
    s.fill(s.w.KimenoListBox, QStringLiteral("/selection"));
    s.w.VCheck->setChecked(true);
    s.w.TCheck->setChecked(false);
    s.w.KimenoListBox->setItemIndex(0);
    s.f.app->currentSong().setPath("/selection/0.mp3");
    s.desktop.settle();

    // BeallitBtn pauses and then resumes.
    for (SkinButton* button : {s.w.PlayBtn, s.w.BeallitBtn, s.w.BeallitBtn}) {
        button->click();
        s.tick();
        s.desktop.sync();
    }
    QCOMPARE(s.desktop.announced(QStringLiteral("PlaybackStatus")),
             texts({"Playing", "Paused", "Playing"}));
    QCOMPARE(fileOf(s.desktop.lastMetadata()), QStringLiteral("/selection/0.mp3"));
    QCOMPARE(s.desktop.lastMetadata().value(QStringLiteral("mpris:length")).toLongLong(),
             60000000LL);
    // 1500 ms played is reported as a Position of 1500000 µs.
    s.f.player.playTo(1500);
    QCOMPARE(s.desktop.property(kPlayer, QStringLiteral("Position")).toLongLong(), 1500000LL);

    // "mind": the next line follows without a stop in between.
    s.w.MindRB->setChecked(true);
    s.desktop.settle();
    s.f.player.finish();
    s.tick();
    s.desktop.sync();
    // Auto-advance changes the song without any status change; only new Metadata is announced.
    QCOMPARE(s.desktop.announced(QStringLiteral("PlaybackStatus")), QStringList{});
    QCOMPARE(fileOf(s.desktop.lastMetadata()), QStringLiteral("/selection/1.mp3"));

    // "egy": the song ends and the player stays stopped.
    s.w.EgyRB->setChecked(true);
    s.desktop.settle();
    s.f.player.finish();
    s.tick();
    s.desktop.sync();
    QCOMPARE(s.desktop.announced(QStringLiteral("PlaybackStatus")), texts({"Stopped"}));
    // At the end of the song the position equals its length, 60000000 µs.
    QCOMPARE(s.desktop.property(kPlayer, QStringLiteral("Position")).toLongLong(), 60000000LL);

    // A click on another line names the song that Play would start.
    s.desktop.settle();
    // Selecting a line by a click names the song without opening it, so no length is known yet.
    s.w.KimenoListBox->setItemIndex(2);
    Q_EMIT s.w.KimenoListBox->userClicked();
    s.desktop.sync();
    QCOMPARE(fileOf(s.desktop.lastMetadata()), QStringLiteral("/selection/2.mp3"));
    QVERIFY(!s.desktop.lastMetadata().contains(QStringLiteral("mpris:length")));
}

// The song is 100 s long and 10 s have played. SetPosition 30 s becomes setPosition 30000 ms. A
// Seek of +5 s lands at 15 s, and −20 s is clamped to 0. +95 s would reach 105 s, past the end, so
// the next line opens and no Seeked is sent.
void MprisTest::seekingMovesAPlayingSong_data() {
    QTest::addColumn<bool>("paused");
    QTest::addColumn<QString>("command");
    QTest::addColumn<qlonglong>("us");
    QTest::addColumn<bool>("thisSong"); // SetPosition names the song playing
    QTest::addColumn<Calls>("calls");
    QTest::addColumn<QList<qlonglong>>("seeked");
    const QString set = QStringLiteral("SetPosition");
    const QString seek = QStringLiteral("Seek");
    const Calls none;
    // The song is 100 s long and has played 10 s.
    QTest::newRow("SetPosition") << false << set << 30000000LL << true
                                 << Calls{"setPosition 30000", "play"}
                                 << QList<qlonglong>{30000000};
    QTest::newRow("SetPosition of another song")
        << false << set << 30000000LL << false << none << QList<qlonglong>{};
    // 100000001 µs is one µs past the 100000000 µs end, so nothing happens.
    QTest::newRow("SetPosition past the end")
        << false << set << 100000001LL << true << none << QList<qlonglong>{};
    QTest::newRow("SetPosition while paused")
        << true << set << 30000000LL << true << none << QList<qlonglong>{};
    QTest::newRow("Seek forward") << false << seek << 5000000LL << true
                                  << Calls{"setPosition 15000", "play"}
                                  << QList<qlonglong>{15000000};
    QTest::newRow("Seek back past the start")
        << false << seek << -20000000LL << true << Calls{"setPosition 0", "play"}
        << QList<qlonglong>{0};
    QTest::newRow("Seek while paused")
        << true << seek << 95000000LL << true << none << QList<qlonglong>{};
    QTest::newRow("Seek past the end: the next line")
        << false << seek << 95000000LL << true << Calls{"open /full/1.mp3", "play"}
        << QList<qlonglong>{};
}

void MprisTest::seekingMovesAPlayingSong() {
    QFETCH(bool, paused);
    QFETCH(QString, command);
    QFETCH(qlonglong, us);
    QFETCH(bool, thisSong);
    Session s;
    s.f.player.setLength(100000);
    s.fill(s.w.BejovoListBox, QStringLiteral("/full"));
    s.w.BejovoListBox->setItemIndex(0);
    s.f.app->currentSong().setPath("/full/0.mp3");
    s.w.PlayBtn->click();
    s.f.player.playTo(10000);
    if (paused)
        s.w.BeallitBtn->click();
    s.takeCalls();
    s.desktop.settle();
    // Seeking is offered only while playing; a paused song refuses every seek.
    QCOMPARE(s.desktop.property(kPlayer, QStringLiteral("CanSeek")).toBool(), !paused);

    // Uses the live trackid for the playing song; otherwise an object path that does not name it.
    const QVariant track =
        thisSong ? s.desktop.metadata().value(QStringLiteral("mpris:trackid"))
                 : QVariant::fromValue(QDBusObjectPath(QStringLiteral("/hu/zenerosta/old")));
    // Seek takes only the offset, while SetPosition takes the trackid and the absolute position.
    s.desktop.command(command, command == QLatin1String("Seek") ? QVariantList{us}
                                                                : QVariantList{track, us});
    s.desktop.sync();
    QTEST(s.takeCalls(), "calls");
    QTEST(s.desktop.seeks, "seeked");
}

void MprisTest::metadataFromTheTags_data() {
    QTest::addColumn<QString>("tags");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("artist");
    QTest::addColumn<QString>("album");
    const QString title = QStringLiteral("Szőlő és fűz");
    QTest::newRow("ID3v2") << "v2" << title << texts({"Tűzkő"}) << QStringLiteral("Ősz");
    QTest::newRow("ID3v1 alone") << "v1" << title << texts({"Tűzkő"}) << QStringLiteral("Ősz");
    // Without tags the title comes from the file name without its extension, and there is neither
    // artist nor album.
    QTest::newRow("no tags: the file's name")
        << "none" << QStringLiteral("Dal – régi") << QStringList{} << QString();
}

void MprisTest::metadataFromTheTags() {
    QFETCH(QString, tags);
    // The file's name contains non-ASCII letters and a dash, so the URL round trip is tested on
    // them.
    const std::string file = AudioFiles::mp3(dir_, "Dal – régi.mp3");
    if (tags != QLatin1String("none"))
        writeTags(file, tags);
    Session s;
    s.f.player.setLength(205500);
    s.f.app->currentSong().setPath(file);
    s.desktop.settle();
    s.desktop.command(QStringLiteral("Play"));
    s.desktop.sync();

    const QVariantMap announced = s.desktop.lastMetadata();
    QCOMPARE(s.desktop.metadata(), announced);
    QTEST(announced.value(QStringLiteral("xesam:title")).toString(), "title");
    QTEST(announced.value(QStringLiteral("xesam:artist")).toStringList(), "artist");
    QTEST(announced.value(QStringLiteral("xesam:album")).toString(), "album");
    // 205500 ms on the player is announced as 205500000 µs.
    QCOMPARE(announced.value(QStringLiteral("mpris:length")).toLongLong(), 205500000LL);
    // The announced URL must parse in StrictMode, and fileOf must give back exactly the path on
    // disk.
    QVERIFY(QUrl(url(announced), QUrl::StrictMode).isValid());
    QCOMPARE(fileOf(announced), QString::fromStdString(file));
    const QString track =
        announced.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path();
    // The trackid must be an absolute object path outside /org/mpris, which the MPRIS
    // specification reserves.
    QVERIFY(track.startsWith(QLatin1Char('/')) && !track.startsWith(QLatin1String("/org/mpris")));
}

void MprisTest::volumeIsTheVolumeControl() {
    Session s;
    // The slider runs from 0 to 65535, which maps to Volume 0.0 to 1.0.
    s.w.Vol->setValue(65535);
    s.desktop.settle();
    QCOMPARE(s.desktop.property(kPlayer, QStringLiteral("Volume")).toDouble(), 1.0);
    const QDBusMessage set =
        s.desktop.call(kProperties, QStringLiteral("Set"),
                       {kPlayer, QStringLiteral("Volume"), QVariant::fromValue(QDBusVariant(0.5))});
    QCOMPARE(set.type(), QDBusMessage::ReplyMessage);
    // 0.5 × 65535 is 32767.5, which becomes 32768 on the slider.
    QCOMPARE(s.w.Vol->value(), 32768);
    s.desktop.sync();
    s.w.Vol->setValue(0);
    s.desktop.sync();
    const QStringList announced = s.desktop.announced(QStringLiteral("Volume"));
    // settle dropped the announcement for 65535, so only the Set and the slider move are left:
    // about 0.500008 (32768 / 65535), then 0.0.
    QCOMPARE(announced.size(), 2);
    QCOMPARE(announced[0].toDouble(), 32768.0 / 65535);
    QCOMPARE(announced[1].toDouble(), 0.0);
}

void MprisTest::raiseShowsTheWindow() {
    Session s;
    s.w.form.showMinimized();
    QCOMPARE(s.desktop.call(kRoot, QStringLiteral("Raise")).type(), QDBusMessage::ReplyMessage);
    QVERIFY(s.w.form.isVisible());
    QVERIFY(!s.w.form.isMinimized());
}

void MprisTest::quitAsksAsTheExitButton_data() {
    QTest::addColumn<MessageBoxes::Answer>("answer");
    QTest::addColumn<bool>("closed");
    QTest::newRow("Igen") << MessageBoxes::Answer::Yes << true;
    QTest::newRow("Nem") << MessageBoxes::Answer::No << false;
}

void MprisTest::quitAsksAsTheExitButton() {
    QFETCH(MessageBoxes::Answer, answer);
    QFETCH(bool, closed);
    Session s;
    s.w.form.show();
    // The answer is queued before Quit, so the confirmation box takes it.
    s.f.boxes.answerNext(answer);
    QCOMPARE(s.desktop.call(kRoot, QStringLiteral("Quit")).type(), QDBusMessage::ReplyMessage);
    s.desktop.sync();
    // Quit shows exactly the exit button's question, word for word.
    QCOMPARE(s.f.boxes.texts(), QStringList{QStringLiteral(" Egész biztosan kilépsz ? ")});
    QCOMPARE(s.w.form.isVisible(), !closed);
}

// With no bus to reach, the service stays out of the way without a word.
void MprisTest::withoutABusTheWindowWorks() {
    // Any warning at all fails this test, since the pattern matches every message.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    AppFixture f;
    MainControls w = f.controls();
    // A socket path in the temp dir that nothing listens on, so this connection never connects.
    const QDBusConnection nowhere = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=") + QString::fromStdString(dir_.file("no-bus")),
        QStringLiteral("nowhere"));
    const MprisService service(f.form(), nowhere);
    // No bus name is owned when the bus cannot be reached.
    QVERIFY(service.busName().isEmpty());
    f.app->currentSong().setPath("/music/a.mp3");
    w.PlayBtn->click();
    w.form.Timer1Timer();
    QCOMPARE(Look::of(w.PlayBtn), Look::kButtonHuge);
}

void MprisTest::realPlayerIsFollowed() {
    // A generated tone of 0.6 s, short enough to play to its end.
    const std::string song = makeSong(dir_.file("tone.wav"), 0.6);
    GstPlayer player;
    // Giving a player makes Session leave Timer1 running, so the window follows the player on its
    // own.
    Session s([&](Platform& platform) { platform.player = &player; });
    s.f.app->currentSong().setPath(song);
    s.desktop.settle();
    s.desktop.command(QStringLiteral("Play"));
    // The real player answers asynchronously, so the test waits for the first announcement.
    QTRY_VERIFY_WITH_TIMEOUT(!s.desktop.changes.isEmpty(), kPatience);
    QCOMPARE(s.desktop.announced(QStringLiteral("PlaybackStatus")), texts({"Playing"}));
    QCOMPARE(s.desktop.lastMetadata().value(QStringLiteral("mpris:length")).toLongLong(),
             qlonglong(player.length()) * 1000);
    // Waits until the tone ends and Stopped follows Playing.
    QTRY_COMPARE_WITH_TIMEOUT(s.desktop.announced(QStringLiteral("PlaybackStatus")),
                              texts({"Playing", "Stopped"}), kPatience);
    // After the end, Position equals the player's length in µs.
    QCOMPARE(s.desktop.property(kPlayer, QStringLiteral("Position")).toLongLong(),
             qlonglong(player.length()) * 1000);
    QVERIFY(s.f.boxes.shown().isEmpty());
}

void MprisTest::theProgram_data() {
    QTest::addColumn<QString>("bus");
    QTest::newRow("on the session bus") << "session";
    QTest::newRow("beside another player of ours") << "second";
    QTest::newRow("no bus address") << "unset";
    QTest::newRow("a bus that is not there") << "gone";
}

// The real program: on a bus it owns the player's name; without one it runs all the same.
void MprisTest::theProgram() {
    QFETCH(QString, bus);
    // Only "session" and "second" leave the program a bus to reach.
    const bool onBus = bus == QLatin1String("session") || bus == QLatin1String("second");
    std::optional<Session> first;
    // A Session in this process first owns kName, so the program must take an instance name.
    if (bus == QLatin1String("second"))
        first.emplace();
    const TempDir runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points the runtime directory at an empty temp dir and drops the bus address.
    if (!onBus) {
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                           QString::fromStdString(runtime.path()));
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    }
    // "gone" names a socket that does not exist.
    if (bus == QLatin1String("gone"))
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") +
                               QString::fromStdString(runtime.file("no-bus")));
    QProcess program;
    program.setProcessEnvironment(environment);
    // ZENEROSTA_PROGRAM is the built executable's path, defined when the test is compiled.
    program.start(QStringLiteral(ZENEROSTA_PROGRAM), {});
    QVERIFY(program.waitForStarted());

    if (onBus) {
        // MPRIS gives a second instance a name of its own.
        const QString name =
            first ? MprisService::kName + QStringLiteral(".instance%1").arg(program.processId())
                  : MprisService::kName;
        Desktop desktop(name);
        // The program registers its name some time after it starts, so the test polls the bus
        // daemon.
        QTRY_VERIFY_WITH_TIMEOUT(desktop.bus().interface()->isServiceRegistered(name).value(),
                                 kPatience);
        QCOMPARE(desktop.property(kRoot, QStringLiteral("Identity")).toString(),
                 QStringLiteral("Zenerosta"));
        QCOMPARE(desktop.property(kRoot, QStringLiteral("DesktopEntry")).toString(),
                 QStringLiteral("hu.zenerosta.Zenerosta"));
        QCOMPARE(desktop.property(kPlayer, QStringLiteral("PlaybackStatus")).toString(),
                 QStringLiteral("Stopped"));
    } else {
        // Without a bus, the program's client on the sound server shows that it is up.
        QTRY_VERIFY_WITH_TIMEOUT(soundClientOf(program.processId()), kPatience);
    }
    // The program must still be running, not stopped by the missing bus.
    QCOMPARE(program.state(), QProcess::Running);
    program.terminate();
    QVERIFY(program.waitForFinished(kPatience));
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    // Standard error must not mention dbus or d-bus in any letter case; on failure it is printed.
    QVERIFY2(!errors.contains(QRegularExpression(QStringLiteral("d-?bus"),
                                                 QRegularExpression::CaseInsensitiveOption)),
             qPrintable(errors));
}

// Creates the application and runs each test slot. The moc include supplies the code for the
// Q_OBJECT classes defined in this file.
QTEST_MAIN(MprisTest)
#include "tst_mpris.moc"
