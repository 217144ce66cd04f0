#include "lists/SongListBox.h"
#include "playback/GstPlayer.h"
#include "playback/PlayTime.h"
#include "support/AppFixture.h"
#include "support/GeneratedAudio.h"
#include "support/SoundServer.h"
#include "support/TempDir.h"
#include "widgets/PathLabel.h"
#include "widgets/StatusBar.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace {

constexpr int Patience = 15000; // ms a song may take to get through the sound server

// A sink that the test can look into: the position of the sample it has prerolled.
struct WatchedSink {
    ElementPtr sink;

    GstPlayer::SinkFactory factory() {
        return [this] {
            GstElement* made = gst_element_factory_make("fakesink", nullptr);
            g_object_set(made, "sync", TRUE, nullptr);
            sink.reset(GST_ELEMENT(gst_object_ref(made)));
            return made;
        };
    }

    // -1 while it holds no sample.
    int prerolledMs() const {
        GstSample* raw = nullptr;
        g_object_get(sink.get(), "last-sample", &raw, nullptr);
        if (!raw)
            return -1;
        const GstSegment* segment = gst_sample_get_segment(raw);
        const GstClockTime start = gst_segment_to_stream_time(
            segment, GST_FORMAT_TIME, GST_BUFFER_PTS(gst_sample_get_buffer(raw)));
        gst_sample_unref(raw);
        return static_cast<int>((start + GST_MSECOND / 2) / GST_MSECOND);
    }
};

void expectNoFile(Player& player) {
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"play", [&] { player.play(); }},
        {"stop", [&] { player.stop(); }},
        {"pause", [&] { player.pause(); }},
        {"setPosition", [&] { player.setPosition(10); }},
        {"length", [&] { (void)player.length(); }},
    };
    for (const auto& [name, operation] : operations) {
        try {
            operation();
            QFAIL(name);
        } catch (const PlayerError& error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("No MCI device open"));
        }
    }
    QVERIFY(!player.isOpen());
    QVERIFY(player.mode() != PlayerMode::Playing && player.mode() != PlayerMode::Paused);
    QCOMPARE(player.position(), -1);
}

} // namespace

class GstPlayerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void withoutAFile();
    void opensAndKnowsTheLength_data();
    void opensAndKnowsTheLength();
    void failedOpen_data();
    void failedOpen();
    void playsToTheEndAndAgainFromTheStart();
    void pauseHoldsThePosition();
    void stopKeepsFileAndPosition();
    void seeksToTheMillisecond_data();
    void seeksToTheMillisecond();
    void seekWhilePlayingGoesOnFromThere();
    void openClosesThePreviousFile();
    void mindWalksTheSelection();

private:
    TempDir dir_;
    std::string wav_;
    std::string mp3_;
};

void GstPlayerTest::initTestCase() {
    if (const QByteArray problem = soundServerProblem(); !problem.isEmpty())
        QFAIL(problem.constData());
    wav_ = makeSong(dir_.file("tone.wav"), 1.5);
    mp3_ = makeSong(dir_.file("tone.mp3"), 1.5);
}

void GstPlayerTest::withoutAFile() {
    GstPlayer player;
    expectNoFile(player);
    player.setFileName(wav_);
    QCOMPARE(player.fileName(), wav_);
    expectNoFile(player);
}

void GstPlayerTest::opensAndKnowsTheLength_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("shortest");
    QTest::addColumn<int>("longest");
    QTest::newRow("wav") << QStringLiteral("wav") << 1500 << 1500;
    // An encoder may pad the last frame.
    QTest::newRow("mp3") << QStringLiteral("mp3") << 1500 << 1600;
}

void GstPlayerTest::opensAndKnowsTheLength() {
    QFETCH(QString, kind);
    QFETCH(int, shortest);
    QFETCH(int, longest);
    GstPlayer player;
    player.setFileName(kind == QLatin1String("wav") ? wav_ : mp3_);
    player.open();
    QVERIFY(player.isOpen());
    QCOMPARE(player.mode(), PlayerMode::Stopped);
    QCOMPARE(player.position(), 0);
    QVERIFY2(player.length() >= shortest && player.length() <= longest,
             qPrintable(QString::number(player.length())));
}

void GstPlayerTest::failedOpen_data() {
    QTest::addColumn<QByteArray>("content"); // null: no file at all
    QTest::newRow("not audio") << QByteArray("These are words, not sound.\n").repeated(200);
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("missing") << QByteArray();
}

void GstPlayerTest::failedOpen() {
    QFETCH(QByteArray, content);
    const std::string path = dir_.file("song.mp3");
    std::remove(path.c_str());
    if (!content.isNull())
        dir_.write("song.mp3", content.toStdString());
    GstPlayer player;
    player.setFileName(wav_);
    player.open();
    player.setFileName(path);
    try {
        player.open();
        QFAIL("opened");
    } catch (const PlayerError& error) {
        QVERIFY(!QByteArray(error.what()).isEmpty());
    }
    QCOMPARE(player.fileName(), path);
    expectNoFile(player);
}

void GstPlayerTest::playsToTheEndAndAgainFromTheStart() {
    GstPlayer player;
    player.setFileName(wav_);
    player.open();
    player.play();
    QCOMPARE(player.mode(), PlayerMode::Playing);
    QTRY_VERIFY_WITH_TIMEOUT(player.position() > 0, Patience);
    QVERIFY(player.position() < player.length());
    QTRY_COMPARE_WITH_TIMEOUT(player.mode(), PlayerMode::Stopped, Patience);
    QCOMPARE(player.position(), player.length());
    QCOMPARE(player.fileName(), wav_);

    player.play();
    QCOMPARE(player.mode(), PlayerMode::Playing);
    QTRY_VERIFY_WITH_TIMEOUT(player.position() > 0 && player.position() < player.length() / 2,
                             Patience);
    QTRY_COMPARE_WITH_TIMEOUT(player.mode(), PlayerMode::Stopped, Patience);
    QCOMPARE(player.position(), player.length());
}

void GstPlayerTest::pauseHoldsThePosition() {
    GstPlayer player;
    player.setFileName(wav_);
    player.open();
    player.pause();
    QCOMPARE(player.mode(), PlayerMode::Stopped);
    player.play();
    QTRY_VERIFY_WITH_TIMEOUT(player.position() > 100, Patience);
    player.pause();
    QCOMPARE(player.mode(), PlayerMode::Paused);
    const int paused = player.position();
    QTest::qWait(400);
    QCOMPARE(player.position(), paused);
    player.pause();
    QCOMPARE(player.mode(), PlayerMode::Playing);
    // Had the song gone on while paused, it would be 400 ms further by now.
    QVERIFY2(player.position() < paused + 300, qPrintable(QString::number(player.position())));
    QTRY_COMPARE_WITH_TIMEOUT(player.mode(), PlayerMode::Stopped, Patience);
    QCOMPARE(player.position(), player.length());
}

void GstPlayerTest::stopKeepsFileAndPosition() {
    GstPlayer player;
    player.setFileName(mp3_);
    player.open();
    player.play();
    QTRY_VERIFY_WITH_TIMEOUT(player.position() > 100, Patience);
    player.stop();
    QCOMPARE(player.mode(), PlayerMode::Stopped);
    const int stopped = player.position();
    QVERIFY(stopped > 100 && stopped < player.length());
    QTest::qWait(300);
    QCOMPARE(player.mode(), PlayerMode::Stopped);
    QCOMPARE(player.position(), stopped);
    QVERIFY(player.isOpen());
    player.play();
    QVERIFY2(player.position() >= stopped && player.position() < stopped + 250,
             qPrintable(QStringLiteral("%1 after %2").arg(player.position()).arg(stopped)));
}

void GstPlayerTest::seeksToTheMillisecond_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("wav") << QStringLiteral("wav");
    QTest::newRow("mp3") << QStringLiteral("mp3");
}

// What the output gets first after a seek is the sound at the very millisecond asked for.
void GstPlayerTest::seeksToTheMillisecond() {
    QFETCH(QString, kind);
    WatchedSink watched;
    GstPlayer player(watched.factory());
    player.setFileName(kind == QLatin1String("wav") ? wav_ : mp3_);
    player.open();
    for (int target : {1234, 611, 1}) {
        player.setPosition(target);
        QCOMPARE(player.mode(), PlayerMode::Stopped);
        QCOMPARE(player.position(), target);
        QTRY_COMPARE_WITH_TIMEOUT(watched.prerolledMs(), target, Patience);
    }
}

void GstPlayerTest::seekWhilePlayingGoesOnFromThere() {
    GstPlayer player;
    player.setFileName(wav_);
    player.open();
    player.play();
    QTRY_VERIFY_WITH_TIMEOUT(player.position() > 0, Patience);
    player.setPosition(1000);
    QCOMPARE(player.mode(), PlayerMode::Stopped);
    QTest::qWait(200);
    QCOMPARE(player.position(), 1000);
    player.play();
    QTRY_VERIFY_WITH_TIMEOUT(player.position() > 1000, Patience);
    QTRY_COMPARE_WITH_TIMEOUT(player.mode(), PlayerMode::Stopped, Patience);
    QCOMPARE(player.position(), player.length());

    player.setPosition(player.length());
    player.play();
    QTRY_VERIFY_WITH_TIMEOUT(player.position() > 0 && player.position() < player.length() / 2,
                             Patience);
}

void GstPlayerTest::openClosesThePreviousFile() {
    const std::string longer = makeSong(dir_.file("longer.wav"), 2);
    GstPlayer player;
    player.setFileName(wav_);
    player.open();
    player.play();
    player.setFileName(longer);
    player.open();
    QCOMPARE(player.mode(), PlayerMode::Stopped);
    QCOMPARE(player.length(), 2000);
    QCOMPARE(player.position(), 0);
    player.close();
    QCOMPARE(player.fileName(), longer);
    expectNoFile(player);
}

// The window on the real player: "mind" plays the selection's songs one after the other.
void GstPlayerTest::mindWalksTheSelection() {
    const std::string first = makeSong(dir_.file("first.wav"), 0.5);
    const std::string second = makeSong(dir_.file("second.mp3"), 0.7);
    GstPlayer player;
    AppFixture f([&](Platform& platform) { platform.player = &player; });
    MainControls w = f.controls();
    const std::string label(150, ' ');
    w.KimenoListBox->lines().replaceAll({label + first, label + second});
    w.VCheck->setChecked(true);
    w.TCheck->setChecked(false);
    w.MindRB->setChecked(true);
    w.KimenoListBox->setItemIndex(0);
    f.app->currentSong().setPath(first);
    Q_EMIT w.BejovoListBox->userDoubleClicked();
    QCOMPARE(player.mode(), PlayerMode::Playing);

    QTRY_COMPARE_WITH_TIMEOUT(w.KimenoListBox->itemIndex(), 1, Patience);
    QCOMPARE(w.ElerLabel->path(), second);
    QCOMPARE(player.fileName(), second);
    QCOMPARE(w.sStatusBar1->panelText(0),
             QStringLiteral("( ") + QString::fromStdString(FormatPlayTime(player.length())) +
                 QStringLiteral(") Lejátszás alatt: ") + QString::fromStdString(second));
    QTRY_COMPARE_WITH_TIMEOUT(player.mode(), PlayerMode::Stopped, Patience);
    QCOMPARE(player.position(), player.length());
    QTest::qWait(100);
    QCOMPARE(w.KimenoListBox->itemIndex(), 1);
    QCOMPARE(player.fileName(), second);
    QVERIFY(f.boxes.shown().isEmpty());
}

QTEST_MAIN(GstPlayerTest)
#include "tst_gstplayer.moc"
