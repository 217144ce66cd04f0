/*
 * Drives the main playback window against a fake player and checks what it asks the player to do
 * and what its buttons, bars, status bar and lists show. The Window helper builds the fixture and
 * the controls. Each test runs the timer step by hand with tick(), so nothing changes between
 * steps unless the test causes it. takeCalls() hands over the player's recorded calls and clears
 * them, so tests call it to drop setup calls before the step they check. Data-driven tests pair a
 * _data slot that adds rows with a body that fetches them; the last two tests show the window and
 * look at real drawing, timers and event-loop wake-ups.
 */
#include "lists/SongListBox.h"
#include "support/AppFixture.h"
#include "widgets/Look.h"
#include "widgets/PathLabel.h"
#include "widgets/SkinButton.h"
#include "widgets/StatusBar.h"

#include <QAbstractEventDispatcher>
#include <QCheckBox>
#include <QEventLoop>
#include <QProgressBar>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

using Calls = std::vector<std::string>;
// Registering the alias as a metatype is what lets the data tables hold Calls columns and lets
// QTEST compare them.
Q_DECLARE_METATYPE(Calls)

namespace {

// Builds a list line the way these tests fill the lists: 150 spaces, then the path. playFrom cuts
// at the same offset, and checks rebuild lines with it; for example, line("/m/a.mp3") is 158
// characters long.
std::string line(const std::string& path) {
    return std::string(150, ' ') + path;
}

// The main window on a fake player; the test runs the timer's steps itself.
struct Window {
    // Declared first, so it is built before w and player, which both take their values from it.
    AppFixture f;
    MainControls w = f.controls();
    FakePlayer& player = f.player;

    // One step of the window's timer, run directly instead of waiting for the timer to fire.
    void tick() { w.form.Timer1Timer(); }

    // The player's calls since the last look.
    Calls takeCalls() { return std::exchange(player.calls, {}); }

    // Replaces the whole content of the list with one padded line per path, in the given order.
    void fill(SongListBox* list, const std::vector<std::string>& paths) {
        std::vector<std::string> lines;
        for (const std::string& path : paths)
            lines.push_back(line(path));
        list->lines().replaceAll(lines);
    }

    // Acts like a double click on a row. It selects the row and sets the current song to the row's
    // text without its 150 leading spaces. It then sends the double-click signal of BejovoListBox,
    // whichever list was given.
    void playFrom(SongListBox* list, int row) {
        list->setItemIndex(row);
        f.app->currentSong().setPath(list->lines().line(row).substr(150));
        Q_EMIT w.BejovoListBox->userDoubleClicked();
    }

    // Checks TCheck, VCheck or neither, depending on which pointer is passed, then selects MindRB.
    // The tests pass TCheck for the full list and VCheck for the selection.
    void walk(QCheckBox* marked) {
        w.TCheck->setChecked(marked == w.TCheck);
        w.VCheck->setChecked(marked == w.VCheck);
        w.MindRB->setChecked(true);
    }
};

// A gradient drawn in pieces may round a colour channel apart from one drawn in one go.
bool looksAlike(const QImage& a, const QImage& b) {
    // Images of different sizes never match.
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // Alpha is ignored. Each pixel may differ by at most 2 in each of red, green and blue,
            // so a difference of 3 in any one channel fails.
            if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))}) > 2)
                return false;
        }
    return true;
}

// Timers of the main window and its controls; the other windows are its children too.
int timersIn(QWidget& window) {
    // Timers are looked up through the event dispatcher of the current thread, by the object that
    // registered them.
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    qsizetype count = dispatcher->registeredTimers(&window).size();
    // findChildren searches recursively, so controls nested at any depth are visited.
    for (QObject* child : window.findChildren<QObject*>()) {
        const auto* widget = qobject_cast<QWidget*>(child);
        // A non-widget object, such as a QTimer, is judged by its parent.
        const QObject* owner = widget ? widget : child->parent();
        // An object is counted when it has no widget owner or its owner belongs to this top-level
        // window. Widgets inside a separate top-level child window are skipped.
        if (!owner || !owner->isWidgetType() ||
            static_cast<const QWidget*>(owner)->window() == &window)
            count += dispatcher->registeredTimers(child).size();
    }
    return int(count);
}

// How often the event loop wakes up in a while of nothing happening; Qt's own animations included.
int wakeUpsIn(int ms) {
    QEventLoop loop;
    int wakeUps = 0;
    // The dispatcher emits awake each time it returns from waiting, so each emission is one
    // wake-up.
    const QMetaObject::Connection counting = QObject::connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [&] { ++wakeUps; });
    // The single shot, tied to the loop, ends exec after ms milliseconds; its own wake-up is
    // counted too.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    // Disconnecting before returning keeps the lambda from touching wakeUps after this stack frame
    // is gone.
    QObject::disconnect(counting);
    return wakeUps;
}

} // namespace

// Each private slot is one test. A slot ending in _data supplies the rows for the slot of the same
// name, which then runs once per row.
class PlayerControlTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void buttonsFollowThePlayer_data();
    void buttonsFollowThePlayer();
    void emptyLabelPlaysNothing();
    void startingShowsLengthAndPath();
    void playTwiceStopsThenStartsAgain();
    void pauseAndResume();
    void pauseBeforeAnySong();
    void failedStartKeepsTheDisplay();
    void seekBarMovesTheSongOnlyWhilePlaying_data();
    void seekBarMovesTheSongOnlyWhilePlaying();
    void programMovesOfTheSeekBarDoNotSeek();
    void mindWalksToTheEndOfTheList_data();
    void mindWalksToTheEndOfTheList();
    void nextSongFollowsTheLists_data();
    void nextSongFollowsTheLists();
    void listsChangedJustBeforeTheNextSong_data();
    void listsChangedJustBeforeTheNextSong();
    void lineClickedAfterTheLastSongIsPlayed();
    void noAdvanceWithoutAnEndedSong_data();
    void noAdvanceWithoutAnEndedSong();
    void doubleClickInFullListGoesOnInSelection();
    void failedAdvanceNamesTheNewSong_data();
    void failedAdvanceNamesTheNewSong();
    void screenCatchesUpWithTheTicks();
    void noTimerWhileNothingPlays_data();
    void noTimerWhileNothingPlays();
};

// Each row names a player state, the expected caption and Look of both buttons, and the value both
// bars must hold.
void PlayerControlTest::buttonsFollowThePlayer_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("play");
    QTest::addColumn<QString>("playLook");
    QTest::addColumn<QString>("pause");
    QTest::addColumn<QString>("pauseLook");
    QTest::addColumn<int>("bars"); // seek bar and gauge
    const QString idle = QStringLiteral("&Lejátszás");
    const QString pause = QStringLiteral("&Szünet");
    const QString huge = QStringLiteral("BUTTON_HUGE");
    // While playing, the caption shows the time left: 100000 − 65432 = 34568 ms, shown as
    // 00:34.56, and the bars follow to 65432.
    QTest::newRow("playing") << QStringLiteral("playing") << QStringLiteral("St&op\r00:34.56")
                             << huge << pause << QStringLiteral("TABLEFT") << 65432;
    // When the change is not playing, the bars keep the 1000 set by the first tick, and only the
    // paused row puts the time left on the pause button.
    QTest::newRow("paused") << QStringLiteral("paused") << idle << QStringLiteral("TABRIGHT")
                            << QStringLiteral("&Szünet\r00:34.56") << huge << 1000;
    QTest::newRow("stopped") << QStringLiteral("stopped") << idle << QStringLiteral("TABRIGHT")
                             << pause << QStringLiteral("TABLEFT") << 1000;
    QTest::newRow("closed") << QStringLiteral("closed") << idle << QStringLiteral("TABRIGHT")
                            << pause << QStringLiteral("TABLEFT") << 1000;
}

void PlayerControlTest::buttonsFollowThePlayer() {
    QFETCH(QString, state);
    Window t;
    t.player.setLength(100000);
    t.f.app->currentSong().setPath("/music/a.mp3");
    t.w.PlayBtn->click();
    // The first tick, at 1000 ms, gives the bars a known value before the state changes.
    t.player.playTo(1000);
    t.tick();
    t.player.playTo(65432);
    if (state == QLatin1String("paused"))
        t.player.pause();
    else if (state == QLatin1String("stopped"))
        t.player.stop();
    else if (state == QLatin1String("closed"))
        t.player.close();
    // The second tick is the one that must notice the changed state.
    t.tick();
    QTEST(t.w.PlayBtn->caption(), "play");
    QTEST(Look::of(t.w.PlayBtn), "playLook");
    QTEST(t.w.BeallitBtn->caption(), "pause");
    QTEST(Look::of(t.w.BeallitBtn), "pauseLook");
    // The seek bar and the gauge are both checked against the same column.
    QTEST(t.w.SeekBar->value(), "bars");
    QTEST(t.w.ElteltIdo->value(), "bars");
}

// No song path is set, so neither Play nor a double click has anything to open.
void PlayerControlTest::emptyLabelPlaysNothing() {
    Window t;
    t.w.PlayBtn->click();
    // Q_EMIT expands to nothing, so this emits the signal of t.w.BejovoListBox.
    t.Q_EMIT w.BejovoListBox->userDoubleClicked();
    t.tick();
    // Expects no player call and no message box.
    QCOMPARE(t.takeCalls(), Calls{});
    QVERIFY(t.f.boxes.shown().isEmpty());
}

void PlayerControlTest::startingShowsLengthAndPath() {
    Window t;
    t.player.setLength(205500);
    t.f.app->currentSong().setPath("/music/Kiss Angéla – dal.mp3");
    t.Q_EMIT w.BejovoListBox->userDoubleClicked();
    // Starting a song opens it and then plays it, in that order.
    QCOMPARE(t.takeCalls(), (Calls{"open /music/Kiss Angéla – dal.mp3", "play"}));
    // The length 205500 ms is shown as 03:25.50, followed by the full path.
    QCOMPARE(t.w.sStatusBar1->panelText(0),
             QStringLiteral("( 03:25.50) Lejátszás alatt: /music/Kiss Angéla – dal.mp3"));
    QCOMPARE(t.w.SeekBar->maximum(), 205500);
    QCOMPARE(t.w.ElteltIdo->maximum(), 205500);
}

void PlayerControlTest::playTwiceStopsThenStartsAgain() {
    Window t;
    t.f.app->currentSong().setPath("/music/a.mp3");
    t.w.PlayBtn->click();
    t.tick();
    t.takeCalls();
    t.w.PlayBtn->click();
    // A second click while playing only stops the player, without reopening the song.
    QCOMPARE(t.takeCalls(), Calls{"stop"});
    t.tick();
    QCOMPARE(t.w.PlayBtn->caption(), QStringLiteral("&Lejátszás"));
    QCOMPARE(Look::of(t.w.PlayBtn), QStringLiteral("TABRIGHT"));
    t.w.PlayBtn->click();
    QCOMPARE(t.takeCalls(), (Calls{"open /music/a.mp3", "play"}));
    // The third click reopens the song and starts it from position 0.
    QCOMPARE(t.player.position(), 0);
}

void PlayerControlTest::pauseAndResume() {
    Window t;
    t.player.setLength(10000);
    t.f.app->currentSong().setPath("/music/a.mp3");
    t.w.PlayBtn->click();
    t.player.playTo(4000);
    // Pauses at 4000 ms of a 10000 ms song.
    t.w.BeallitBtn->click();
    t.tick();
    QCOMPARE(t.player.mode(), PlayerMode::Paused);
    // The pause button shows the time left: 10000 − 4000 = 6000 ms, shown as 00:06.00.
    QCOMPARE(t.w.BeallitBtn->caption(), QStringLiteral("&Szünet\r00:06.00"));
    t.w.BeallitBtn->click();
    t.tick();
    QCOMPARE(t.player.mode(), PlayerMode::Playing);
    // Resuming continues from the paused position instead of restarting.
    QCOMPARE(t.player.position(), 4000);
    QCOMPARE(t.w.BeallitBtn->caption(), QStringLiteral("&Szünet"));

    // Play while paused opens the song again and plays it from the beginning.
    t.w.BeallitBtn->click();
    t.tick();
    t.takeCalls();
    t.w.PlayBtn->click();
    QCOMPARE(t.takeCalls(), (Calls{"open /music/a.mp3", "play"}));
    QCOMPARE(t.player.position(), 0);
}

void PlayerControlTest::pauseBeforeAnySong() {
    Window t;
    t.w.BeallitBtn->click();
    // Pausing with no song open gives exactly one error box with the player's message.
    QCOMPARE(t.f.boxes.shown().size(), 1);
    QCOMPARE(t.f.boxes.shown()[0].kind, MessageBoxes::Kind::Error);
    QCOMPARE(t.f.boxes.shown()[0].text, QStringLiteral("No MCI device open."));
}

void PlayerControlTest::failedStartKeepsTheDisplay() {
    Window t;
    t.player.setLength(5000);
    t.f.app->currentSong().setPath("/music/a.mp3");
    t.w.PlayBtn->click();
    t.player.stop();
    // Keeps the status text from a.mp3 to show that the failed start leaves it unchanged.
    const QString status = t.w.sStatusBar1->panelText(0);
    t.f.app->currentSong().setPath("/music/b.mp3");
    // The fake player fails its next open with this message.
    t.player.failNext("Could not open resource for reading");
    t.w.PlayBtn->click();
    // The box shows the player's message with a period added.
    QCOMPARE(t.f.boxes.texts(),
             QStringList{QStringLiteral("Could not open resource for reading.")});
    // The status bar and the bars' range keep the values from a.mp3.
    QCOMPARE(t.w.sStatusBar1->panelText(0), status);
    QCOMPARE(t.w.SeekBar->maximum(), 5000);
    t.tick();
    QCOMPARE(t.w.PlayBtn->caption(), QStringLiteral("&Lejátszás"));
}

void PlayerControlTest::seekBarMovesTheSongOnlyWhilePlaying_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<Calls>("calls");
    // Only while playing does a move of the bar seek: it sets the position, then plays.
    QTest::newRow("playing") << QStringLiteral("playing") << Calls{"setPosition 7000", "play"};
    QTest::newRow("paused") << QStringLiteral("paused") << Calls{};
    QTest::newRow("stopped") << QStringLiteral("stopped") << Calls{};
}

void PlayerControlTest::seekBarMovesTheSongOnlyWhilePlaying() {
    QFETCH(QString, state);
    Window t;
    t.player.setLength(10000);
    t.f.app->currentSong().setPath("/music/a.mp3");
    t.w.PlayBtn->click();
    if (state == QLatin1String("paused"))
        t.player.pause();
    else if (state == QLatin1String("stopped"))
        t.player.stop();
    t.takeCalls();
    t.w.SeekBar->setValue(7000);
    QTEST(t.takeCalls(), "calls");
    // In every state the bar keeps the value it was moved to.
    QCOMPARE(t.w.SeekBar->value(), 7000);
}

// The timer's moves, and a new song's shorter range, are not the user's.
void PlayerControlTest::programMovesOfTheSeekBarDoNotSeek() {
    Window t;
    t.player.setLength(10000);
    t.f.app->currentSong().setPath("/music/a.mp3");
    t.w.PlayBtn->click();
    t.player.playTo(9000);
    t.tick();
    // The tick moved the bar to the player's position, 9000.
    QCOMPARE(t.w.SeekBar->value(), 9000);
    // The new song is 2000 ms long, shorter than the bar's value of 9000, so its new range pulls
    // the bar back; that move must not seek.
    t.player.setLength(2000);
    t.f.app->currentSong().setPath("/music/b.mp3");
    t.takeCalls();
    t.Q_EMIT w.BejovoListBox->userDoubleClicked();
    t.player.playTo(500);
    t.tick();
    // Only the open and the play are expected, with no setPosition from the timer or from the
    // range change.
    QCOMPARE(t.takeCalls(), (Calls{"open /music/b.mp3", "play"}));
    QCOMPARE(t.w.SeekBar->value(), 500);
}

void PlayerControlTest::mindWalksToTheEndOfTheList_data() {
    QTest::addColumn<bool>("selection");
    QTest::addColumn<bool>("gapless"); // else the next song is opened when one has ended
    QTest::newRow("selection, gapless") << true << true;
    QTest::newRow("full list, gapless") << false << true;
    QTest::newRow("selection, opened at the end") << true << false;
    QTest::newRow("full list, opened at the end") << false << false;
}

void PlayerControlTest::mindWalksToTheEndOfTheList() {
    QFETCH(bool, selection);
    QFETCH(bool, gapless);
    Window t;
    // Each row walks either the selection list or the full list.
    SongListBox* list = selection ? t.w.KimenoListBox : t.w.BejovoListBox;
    t.fill(list, {"/music/1.mp3", "/music/2.mp3", "/music/3.mp3"});
    t.walk(selection ? t.w.VCheck : t.w.TCheck);
    t.playFrom(list, 0);
    t.takeCalls();
    for (const char* next : {"/music/2.mp3", "/music/3.mp3"}) {
        t.player.setLength(61000);
        QCOMPARE(t.player.next(), std::string(next));
        // Gapless rows let the player take over the song it holds. The other rows end the song so
        // the window opens the next one itself.
        if (gapless)
            QVERIFY(t.player.startNext());
        else
            t.player.finish();
        t.tick();
        // A takeover needs no player call; otherwise the window opens the next song and plays it.
        QCOMPARE(t.takeCalls(), gapless ? Calls{} : (Calls{std::string("open ") + next, "play"}));
        QCOMPARE(t.w.SeekBar->maximum(), 61000);
        QCOMPARE(t.w.ElteltIdo->maximum(), 61000);
        QCOMPARE(t.w.ElerLabel->path(), std::string(next));
        // The selected row of the walked list follows the song now playing.
        QCOMPARE(list->lines().line(list->itemIndex()), line(next));
        QCOMPARE(t.w.sStatusBar1->panelText(0),
                 QStringLiteral("( 01:01.00) Lejátszás alatt: ") + QLatin1String(next));
        // Right after the change, the time left is the whole 61000 ms, shown as 01:01.00.
        QCOMPARE(t.w.PlayBtn->caption(), QStringLiteral("St&op\r01:01.00"));
    }
    // After the last line the player holds no next song.
    QCOMPARE(t.player.next(), std::string());
    t.player.finish();
    t.tick();
    // Two ticks show that no late advance or message follows the end of the list.
    t.tick();
    QCOMPARE(t.takeCalls(), Calls{});
    QCOMPARE(list->itemIndex(), 2);
    QCOMPARE(t.player.mode(), PlayerMode::Stopped);
    QVERIFY(t.f.boxes.shown().isEmpty());
}

// While a song plays, the player always holds the song that "mind" would go on with.
void PlayerControlTest::nextSongFollowsTheLists_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("next");
    // With no change, the song after s1 in the selection is offered.
    QTest::newRow("as started") << QString() << QStringLiteral("/music/s2.mp3");
    QTest::newRow("egy") << QStringLiteral("egy") << QString();
    QTest::newRow("full list marked")
        << QStringLiteral("full list") << QStringLiteral("/music/f2.mp3");
    QTest::newRow("last line clicked") << QStringLiteral("last line") << QString();
    QTest::newRow("other line clicked")
        << QStringLiteral("other line") << QStringLiteral("/music/s3.mp3");
}

void PlayerControlTest::nextSongFollowsTheLists() {
    QFETCH(QString, change);
    Window t;
    t.fill(t.w.BejovoListBox, {"/music/f1.mp3", "/music/f2.mp3"});
    t.fill(t.w.KimenoListBox, {"/music/s1.mp3", "/music/s2.mp3", "/music/s3.mp3"});
    // Selecting row 0 of the full list makes f2 its next song for the row that marks the full
    // list.
    t.w.BejovoListBox->setItemIndex(0);
    t.walk(t.w.VCheck);
    t.playFrom(t.w.KimenoListBox, 0);
    if (change == QLatin1String("egy"))
        t.w.EgyRB->setChecked(true);
    else if (change == QLatin1String("full list"))
        t.walk(t.w.TCheck);
    else if (change == QLatin1String("last line"))
        t.w.KimenoListBox->setItemIndex(2);
    else if (change == QLatin1String("other line"))
        t.w.KimenoListBox->setItemIndex(1);
    // The tick lets the window update the song the player holds.
    t.tick();
    // An empty expected value means the player holds no next song.
    QTEST(QString::fromStdString(t.player.next()), "next");
}

// The player took over the song offered a moment before the user changed the lists.
void PlayerControlTest::listsChangedJustBeforeTheNextSong_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<Calls>("calls");
    QTest::addColumn<int>("row");
    // Choosing egy before the takeover ends in a stop, with the selection left on row 0.
    QTest::newRow("egy chosen") << QStringLiteral("egy") << Calls{"stop"} << 0;
    QTest::newRow("other line clicked")
        << QStringLiteral("click") << Calls{"open /music/3.mp3", "play"} << 2;
}

void PlayerControlTest::listsChangedJustBeforeTheNextSong() {
    QFETCH(QString, change);
    QFETCH(int, row);
    Window t;
    t.fill(t.w.KimenoListBox, {"/music/1.mp3", "/music/2.mp3", "/music/3.mp3"});
    t.walk(t.w.VCheck);
    t.playFrom(t.w.KimenoListBox, 0);
    // This tick makes the player hold 2.mp3 before the lists change.
    t.tick();
    if (change == QLatin1String("egy")) {
        t.w.EgyRB->setChecked(true);
    } else {
        t.w.KimenoListBox->setItemIndex(1);
        Q_EMIT t.w.KimenoListBox->userClicked();
    }
    t.takeCalls();
    // The player starts the song it held, 2.mp3, after the change.
    QVERIFY(t.player.startNext());
    QTEST(t.takeCalls(), "calls");
    QCOMPARE(t.w.KimenoListBox->itemIndex(), row);
}

// After the last song has ended, a click chooses a song; nothing goes on from the click.
void PlayerControlTest::lineClickedAfterTheLastSongIsPlayed() {
    Window t;
    t.fill(t.w.BejovoListBox, {"/music/1.mp3", "/music/2.mp3", "/music/3.mp3"});
    t.walk(t.w.TCheck);
    // Plays the last line, so its end leaves nothing to go on with.
    t.playFrom(t.w.BejovoListBox, 2);
    t.tick();
    t.player.finish();
    t.tick();
    t.takeCalls();
    // A click after the end only chooses a line.
    t.w.BejovoListBox->setItemIndex(0);
    Q_EMIT t.w.BejovoListBox->userClicked();
    t.tick();
    t.tick();
    // Neither the click nor the ticks make the player do anything.
    QCOMPARE(t.takeCalls(), Calls{});
    t.w.PlayBtn->click();
    QCOMPARE(t.takeCalls(), (Calls{"open /music/1.mp3", "play"}));
    t.player.finish();
    QCOMPARE(t.takeCalls(), (Calls{"open /music/2.mp3", "play"}));
    QCOMPARE(t.w.BejovoListBox->itemIndex(), 1);
}

void PlayerControlTest::noAdvanceWithoutAnEndedSong_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("egy") << QStringLiteral("egy");
    QTest::newRow("stopped before the end") << QStringLiteral("stopped");
    QTest::newRow("no song yet") << QStringLiteral("no song");
}

void PlayerControlTest::noAdvanceWithoutAnEndedSong() {
    QFETCH(QString, how);
    Window t;
    t.fill(t.w.BejovoListBox, {"/music/1.mp3", "/music/2.mp3"});
    t.walk(t.w.TCheck);
    if (how == QLatin1String("egy"))
        t.w.EgyRB->setChecked(true);
    // In the no-song row nothing is ever played.
    if (how != QLatin1String("no song")) {
        t.playFrom(t.w.BejovoListBox, 0);
        t.tick();
    }
    // Play while playing stops the song at 3000 ms, before its end.
    if (how == QLatin1String("stopped")) {
        t.player.playTo(3000);
        t.w.PlayBtn->click();
    } else if (how == QLatin1String("egy")) {
        t.player.finish();
    }
    t.takeCalls();
    t.tick();
    t.tick();
    // In every row no advance follows, even after two ticks.
    QCOMPARE(t.takeCalls(), Calls{});
}

// Auto-advance walks the marked list, wherever the song came from.
void PlayerControlTest::doubleClickInFullListGoesOnInSelection() {
    Window t;
    t.fill(t.w.BejovoListBox, {"/music/full.mp3"});
    t.fill(t.w.KimenoListBox, {"/music/s1.mp3", "/music/s2.mp3"});
    // With the selection on row 0, the next song after full.mp3 ends is s2.
    t.w.KimenoListBox->setItemIndex(0);
    t.walk(t.w.VCheck);
    t.playFrom(t.w.BejovoListBox, 0);
    t.takeCalls();
    t.player.finish();
    // The song came from the full list, but the walk goes on in the selection.
    QCOMPARE(t.takeCalls(), (Calls{"open /music/s2.mp3", "play"}));
    QCOMPARE(t.w.KimenoListBox->itemIndex(), 1);
}

void PlayerControlTest::failedAdvanceNamesTheNewSong_data() {
    QTest::addColumn<bool>("gapless");
    QTest::addColumn<Calls>("calls");
    // A takeover of the failing song needs no call; opening it at the end leaves a single open
    // call.
    QTest::newRow("taken over") << true << Calls{};
    QTest::newRow("opened at the end") << false << Calls{"open /music/gone.mp3"};
}

// Either way the window ends as after a failed open: the new line named, the bars as they were.
void PlayerControlTest::failedAdvanceNamesTheNewSong() {
    QFETCH(bool, gapless);
    Window t;
    t.player.setLength(5000);
    t.fill(t.w.KimenoListBox, {"/music/1.mp3", "/music/gone.mp3", "/music/3.mp3"});
    t.walk(t.w.VCheck);
    t.playFrom(t.w.KimenoListBox, 0);
    const QString status = t.w.sStatusBar1->panelText(0);
    t.takeCalls();
    if (gapless) {
        // Gapless makes the song the player took over fail. Otherwise the next open fails when the
        // current song ends.
        t.player.failNextSong("Resource not found");
    } else {
        t.player.failNext("Resource not found");
        t.player.finish();
    }
    t.tick();
    QCOMPARE(t.f.boxes.texts(), QStringList{QStringLiteral("Resource not found.")});
    // The selection moves to the failed line.
    QCOMPARE(t.w.KimenoListBox->itemIndex(), 1);
    QCOMPARE(t.w.ElerLabel->path(), std::string("/music/gone.mp3"));
    QCOMPARE(t.w.sStatusBar1->panelText(0), status);
    QCOMPARE(t.w.SeekBar->maximum(), 5000);
    // The player is left with nothing open.
    QVERIFY(!t.player.isOpen());
    t.tick();
    t.tick();
    // The later ticks add no retry beyond the calls of the row.
    QTEST(t.takeCalls(), "calls");
    // Only the one error box is shown.
    QCOMPARE(t.f.boxes.shown().size(), 1);
}

// The ticks change the Play button and the seek bar faster than they are drawn; once they stop
// changing them, the screen must show the last state, as a fresh drawing of the window does.
void PlayerControlTest::screenCatchesUpWithTheTicks() {
    Window t;
    t.player.setLength(100000);
    t.w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.w.form));
    t.f.app->currentSong().setPath("/music/a.mp3");
    t.w.PlayBtn->click();
    // 301 ticks, 10 ms of playing apart, each followed by event processing so repaints can be
    // queued.
    for (int ms = 0; ms <= 3000; ms += 10) {
        t.player.playTo(ms);
        t.tick();
        QCoreApplication::processEvents();
    }
    // At 3000 ms the time left is 100000 − 3000 = 97000 ms, shown as 01:37.00. The shown text has
    // a line break where the caption has \r. QTRY waits for painting to catch up.
    QTRY_COMPARE(t.w.PlayBtn->shownText(), QStringLiteral("St&op\n01:37.00"));
    for (const QWidget* control : std::initializer_list<QWidget*>{t.w.PlayBtn, t.w.SeekBar}) {
        const QRect area = control->geometry();
        // Grabs the control's area from the screen as shown.
        const auto onScreen = [&] {
            return t.w.form.screen()
                ->grabWindow(t.w.form.winId(), area.x(), area.y(), area.width(), area.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        // A fresh rendering of the same area, used as the reference.
        const QImage drawn = t.w.form.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        // Retries until the screen matches the reference, naming the control on failure.
        QTRY_VERIFY2(looksAlike(onScreen(), drawn), qPrintable(control->objectName()));
    }
}

void PlayerControlTest::noTimerWhileNothingPlays_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("timers");
    // Only the playing row expects one timer; every other state expects none.
    QTest::newRow("just started") << QStringLiteral("start") << 0;
    QTest::newRow("playing") << QStringLiteral("playing") << 1;
    QTest::newRow("paused") << QStringLiteral("paused") << 0;
    QTest::newRow("stopped") << QStringLiteral("stopped") << 0;
    QTest::newRow("ended") << QStringLiteral("ended") << 0;
    QTest::newRow("failed open") << QStringLiteral("failed") << 0;
}

// A window that shows nothing new must not keep the computer awake; while a song plays, one
// timer draws the running time.
void PlayerControlTest::noTimerWhileNothingPlays() {
    QFETCH(QString, state);
    QFETCH(int, timers);
    Window t;
    t.w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.w.form));
    t.player.setLength(0); // a song of no length must not turn the gauge into a busy indicator
    t.f.app->currentSong().setPath("/music/a.mp3");
    // In the failed row, the click below fails to open.
    if (state == QLatin1String("failed"))
        t.player.failNext("Resource not found");
    // The start row never clicks Play.
    if (state != QLatin1String("start"))
        t.w.PlayBtn->click();
    if (state == QLatin1String("paused"))
        t.w.BeallitBtn->click();
    else if (state == QLatin1String("stopped"))
        t.w.PlayBtn->click();
    else if (state == QLatin1String("ended"))
        t.player.finish();
    // With a length of 0, the playing caption shows 00:00.00 left; every other row shows the idle
    // caption.
    QCOMPARE(t.w.PlayBtn->caption(),
             timers ? QStringLiteral("St&op\r00:00.00") : QStringLiteral("&Lejátszás"));
    // Hold-offs of the last change may still run out.
    QTRY_COMPARE(timersIn(t.w.form), timers);
    // The one timer allowed while playing must be Timer1.
    QCOMPARE(t.w.Timer1->isActive(), timers == 1);
    if (timers == 0)
        QVERIFY2(wakeUpsIn(500) <= 6, "the event loop keeps waking up");
}

// Creates the application object and runs every test slot in order.
QTEST_MAIN(PlayerControlTest)
#include "tst_playercontrol.moc"
