/*
 * Runs on the real GstPlayer and sound server: a song sits in the player when the copy button is
 * pressed, and both selected songs must be copied. WatchedPlayer notes the position whenever an
 * open song is closed. For a playing song, expectGoesOn checks that the copy closed it after 700
 * ms, reopened the same file, went on within 50 ms of the noted point and keeps advancing. For
 * every other state the player must be untouched. initTestCase fails the whole run if the sound
 * server cannot be used, and makes a 4-second MP3 and a 1-second WAV.
 */
#include "lists/SongListBox.h"
#include "playback/GstPlayer.h"
#include "support/AppFixture.h"
#include "support/GeneratedAudio.h"
#include "support/SoundServer.h"
#include "widgets/SkinButton.h"

#include <QTest>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr int Patience = 15000; // ms a song may take to get through the sound server

// Remembers where the song stood when the copy closed it: the position the copy noted.
class WatchedPlayer : public GstPlayer {
public:
    int positionAtClose = -1;

    void close() override {
        // A closed player records nothing, so -1 means the copy never closed an open song.
        if (isOpen())
            positionAtClose = position();
        GstPlayer::close();
    }
};

std::string lineFor(const std::string& path) {
    // The path starts at character 150, after the label padded with spaces.
    std::string label = "Artist: Title";
    label.resize(150, ' ');
    return label + path;
}

} // namespace

// The song being played is copied too, on the real player and sound server.
class CopyResumeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void songGoesOnWhereItWas_data();
    void songGoesOnWhereItWas();

private:
    void expectGoesOn(WatchedPlayer& player);

    TempDir dir_;
    std::string mp3_;
    std::string wav_;
};

void CopyResumeTest::initTestCase() {
    if (const QByteArray problem = soundServerProblem(); !problem.isEmpty())
        QFAIL(problem.constData());
    mp3_ = makeSong(dir_.file("dal.mp3"), 4);
    wav_ = makeSong(dir_.file("hang.wav"), 1);
}

void CopyResumeTest::songGoesOnWhereItWas_data() {
    QTest::addColumn<QString>("state");
    QTest::newRow("playing") << QStringLiteral("playing");
    QTest::newRow("paused") << QStringLiteral("paused");
    QTest::newRow("stopped") << QStringLiteral("stopped");
    QTest::newRow("ended") << QStringLiteral("ended");
}

// A playing song is closed for the copy and goes on where it was; any other is left alone.
void CopyResumeTest::songGoesOnWhereItWas() {
    QFETCH(QString, state);
    WatchedPlayer player;
    AppFixture f([&player](Platform& platform) { platform.player = &player; });
    TempDir target;
    f.copyPicker.choice = {false, target.path()};
    f.controls().KimenoListBox->lines().add(lineFor(mp3_));
    f.controls().KimenoListBox->lines().add(lineFor(wav_));

    const bool ended = state == QLatin1String("ended");
    // The 1-second WAV can reach its end well within Patience; the other states use the 4-second
    // MP3.
    player.setFileName(ended ? wav_ : mp3_);
    player.open();
    player.play();
    if (ended)
        QTRY_VERIFY_WITH_TIMEOUT(player.mode() != PlayerMode::Playing, Patience);
    else
        QTRY_VERIFY_WITH_TIMEOUT(player.position() > 700, Patience);
    if (state == QLatin1String("paused"))
        player.pause();
    else if (state == QLatin1String("stopped"))
        player.stop();
    const PlayerMode before = player.mode();
    // For states other than playing, mode and position must come out of the copy exactly as they
    // were.
    const int noted = player.position();

    f.controls().FileCopyBtn->click();

    QCOMPARE(TempDir::read(target.file("dal.mp3")), TempDir::read(mp3_));
    QCOMPARE(TempDir::read(target.file("hang.wav")), TempDir::read(wav_));
    // One box only: no error is reported alongside the copy's own message.
    QCOMPARE(f.boxes.texts().size(), 1);
    if (state != QLatin1String("playing")) {
        QCOMPARE(player.positionAtClose, -1);
        QCOMPARE(player.mode(), before);
        QCOMPARE(player.position(), noted);
    } else {
        expectGoesOn(player);
    }
}

void CopyResumeTest::expectGoesOn(WatchedPlayer& player) {
    QVERIFY2(player.positionAtClose > 700, "the copy closed the song");
    QCOMPARE(player.fileName(), mp3_);
    QCOMPARE(player.mode(), PlayerMode::Playing);
    const int resumed = player.position();
    QVERIFY2(
        std::abs(resumed - player.positionAtClose) <= 50,
        qPrintable(
            QStringLiteral("noted %1, resumed at %2").arg(player.positionAtClose).arg(resumed)));
    // The song has to keep moving after the resume, at least 200 ms further.
    QTRY_VERIFY_WITH_TIMEOUT(player.position() > resumed + 200, Patience);
    QCOMPARE(player.mode(), PlayerMode::Playing);
}

QTEST_MAIN(CopyResumeTest)
#include "tst_copyresume.moc"
