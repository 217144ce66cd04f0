/*
 * Tests GstPlayer on its own and wired into the main window through AppFixture, whose
 * platform.player is pointed at the test's player. Output goes through a SinkFactory, which may be
 * the player's default sink or one of three test sinks. A fakesink, read back by WatchedSink,
 * checks seek accuracy. A pulsesink aimed at an unreachable server checks the error. A null sink
 * loaded for the test has its monitor captured by Recording to time the gap between songs. Most
 * checks poll with QTRY and Patience, since playback moves on outside the test's own calls.
 */
#include "lists/SongListBox.h"
#include "playback/GstPlayer.h"
#include "playback/PlayTime.h"
#include "playback/UnplayableText.h"
#include "support/AppFixture.h"
#include "support/GeneratedAudio.h"
#include "support/SoundServer.h"
#include "support/TempDir.h"
#include "support/ToneGap.h"
#include "widgets/Look.h"
#include "widgets/PathLabel.h"
#include "widgets/SkinButton.h"
#include "widgets/StatusBar.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <cstring>
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace {

constexpr int Patience = 15000; // ms a song may take to get through the sound server

// A sink that the test can look into: the position of the sample it has prerolled.
struct WatchedSink {
    // Holds an extra reference taken in the factory, so the test can still query the sink after
    // the player puts it in its pipeline.
    ElementPtr sink;

    GstPlayer::SinkFactory factory() {
        // Captures this, so the WatchedSink must outlive the player. seeksToTheMillisecond
        // declares it first, so it is destroyed after the player.
        return [this] {
            GstElement* made = gst_element_factory_make("fakesink", nullptr);
            // With sync on, the sink keeps to the pipeline clock as a real output does.
            g_object_set(made, "sync", TRUE, nullptr);
            sink.reset(GST_ELEMENT(gst_object_ref(made)));
            return made;
        };
    }

    // -1 while it holds no sample.
    int prerolledMs() const {
        GstSample* raw = nullptr;
        // last-sample gives a new reference, released below, or null before any sample has
        // arrived.
        g_object_get(sink.get(), "last-sample", &raw, nullptr);
        if (!raw)
            return -1;
        const GstSegment* segment = gst_sample_get_segment(raw);
        // The buffer timestamp is mapped through the segment into stream time, so a sample after a
        // seek to 611 ms reads as 611 into the song.
        const GstClockTime start = gst_segment_to_stream_time(
            segment, GST_FORMAT_TIME, GST_BUFFER_PTS(gst_sample_get_buffer(raw)));
        gst_sample_unref(raw);
        // Rounds to the nearest millisecond: 1234.4 ms gives 1234 and 1234.5 gives 1235.
        return static_cast<int>((start + GST_MSECOND / 2) / GST_MSECOND);
    }
};

void expectNoFile(Player& player) {
    // Each call that needs an open file must throw PlayerError. One that returns normally fails
    // the test under its own name.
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
    // A player without a file reports position -1 and is neither Playing nor Paused.
    QVERIFY(!player.isOpen());
    QVERIFY(player.mode() != PlayerMode::Playing && player.mode() != PlayerMode::Paused);
    QCOMPARE(player.position(), -1);
}

bool canDecodeAac() {
    // gst_init must come before the registry is queried, and calling it more than once is allowed.
    gst_init(nullptr, nullptr);
    GList* decoders = gst_element_factory_list_get_elements(
        GST_ELEMENT_FACTORY_TYPE_DECODER | GST_ELEMENT_FACTORY_TYPE_MEDIA_AUDIO, GST_RANK_NONE);
    GstCaps* aac = gst_caps_from_string("audio/mpeg, mpegversion=(int)4");
    // Keeps the audio decoders whose sink pad caps can intersect MPEG-4 audio (subset-only is
    // false). found is true if at least one is left. Both lists and the caps are freed before
    // returning.
    GList* able = gst_element_factory_list_filter(decoders, aac, GST_PAD_SINK, FALSE);
    const bool found = able != nullptr;
    gst_plugin_feature_list_free(able);
    gst_plugin_feature_list_free(decoders);
    gst_caps_unref(aac);
    return found;
}

// "mind" on the selection of the given songs, the first one started as a double click does.
void playSelection(AppFixture& f, const std::vector<std::string>& paths) {
    MainControls w = f.controls();
    std::vector<std::string> lines;
    // The label field is left blank; only the path after column 150 is filled.
    for (const std::string& path : paths)
        lines.push_back(std::string(150, ' ') + path);
    w.KimenoListBox->lines().replaceAll(lines);
    w.VCheck->setChecked(true);
    w.TCheck->setChecked(false);
    w.MindRB->setChecked(true);
    // The selection index and current song are set to the first path before the signal. The tests
    // then follow the index as the player moves on.
    w.KimenoListBox->setItemIndex(0);
    f.app->currentSong().setPath(paths.front());
    Q_EMIT w.BejovoListBox->userDoubleClicked();
}

// A null sink of the test's own: what it records, no other test plays into.
struct OwnSink {
    // The pid in the name keeps test processes running side by side from sharing a sink.
    QString name = QStringLiteral("zenerosta_gap_%1").arg(QCoreApplication::applicationPid());
    QString module;

    OwnSink() {
        // pactl load-module prints the new module's index, which is kept for unloading. An empty
        // string means loading failed, and nextSongFollowsWithoutAGap checks for that.
        module = pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                        QStringLiteral("sink_name=") + name})
                     .value_or(QString())
                     .trimmed();
    }
    ~OwnSink() {
        if (!module.isEmpty())
            pactl({QStringLiteral("unload-module"), module});
    }
    // Copying is deleted because each copy would unload the same module in its destructor.
    OwnSink(const OwnSink&) = delete;
    OwnSink& operator=(const OwnSink&) = delete;

    GstPlayer::SinkFactory factory() const {
        // The sink name is copied into the lambda, so the factory stays valid after the OwnSink is
        // gone.
        return [device = name.toStdString()] {
            GstElement* sink = gst_element_factory_make("pulsesink", nullptr);
            g_object_set(sink, "device", device.c_str(), nullptr);
            return sink;
        };
    }
};

// Records the sink's output as 16-bit stereo at 44.1 kHz. A silent stream keeps the sink running
// meanwhile: an idle null sink hands its recorders silence late or not at all.
class Recording {
public:
    explicit Recording(const QString& sink) {
        const QStringList format = {QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                                    QStringLiteral("--rate=44100"), QStringLiteral("--channels=2")};
        // pacat plays /dev/zero into the sink for as long as the recording lasts; read as s16le,
        // that is continuous silence.
        keepAwake_.setStandardInputFile(QStringLiteral("/dev/zero"));
        keepAwake_.start(QStringLiteral("pacat"),
                         format + QStringList{QStringLiteral("--playback"),
                                              QStringLiteral("--latency-msec=30"),
                                              QStringLiteral("--device=") + sink});
        // parec reads the sink's monitor source, which carries what the sink plays.
        recorder_.start(
            QStringLiteral("parec"),
            format + QStringList{QStringLiteral("--latency-msec=20"),
                                 QStringLiteral("--device=") + sink + QStringLiteral(".monitor")});
    }
    ~Recording() { end(); }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    // True once parec has delivered its first bytes within Patience.
    bool started() { return recorder_.waitForReadyRead(Patience); }

    std::vector<int16_t> stop() {
        // Both processes are ended before reading, so parec's output is complete. A trailing odd
        // byte is dropped by the division by two, and samples stay interleaved left, right.
        end();
        const QByteArray raw = recorder_.readAllStandardOutput();
        std::vector<int16_t> samples(static_cast<size_t>(raw.size()) / 2);
        if (!samples.empty())
            std::memcpy(samples.data(), raw.constData(), samples.size() * 2);
        return samples;
    }

private:
    void end() {
        // The recorder is stopped before the silence source. The destructor calls end too, so the
        // processes are ended when a check fails before stop.
        for (QProcess* process : {&recorder_, &keepAwake_}) {
            process->terminate();
            process->waitForFinished();
        }
    }

    QProcess keepAwake_;
    QProcess recorder_;
};

// An MP3 whose title is "Szőlő és fűz" in Windows-1250 bytes, in the given kind of tag.
std::string songWithTitle(const std::string& path, const QString& tag) {
    const QByteArray title("Sz\xf5l\xf5 \xe9s f\xfbz");
    QByteArray audio;
    {
        // makeSong writes a 3-second MP3 at path. Its bytes are read back here, and the file is
        // rewritten below with a tag added.
        std::ifstream in(makeSong(path, 3), std::ios::binary);
        audio = QByteArray::fromStdString(
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    QByteArray bytes;
    if (tag == QLatin1String("ID3v1")) {
        // A 128-byte ID3v1 tag at the end: TAG, then the title padded with NULs to 30 bytes. Then
        // come 30-byte artist and album fields, a 4-byte year, a 30-byte comment and genre 255.
        bytes = audio + QByteArray("TAG") + title.leftJustified(30, '\0') +
                QByteArray(30 + 30 + 4 + 30, '\0') + QByteArray(1, char(255));
    } else {
        // Each size is written in the last byte of its four-byte field only. That works while the
        // frame is under 128 bytes, where a plain and a synchsafe byte agree. The frame size
        // counts the encoding byte plus the title.
        const QByteArray frame = QByteArray("TIT2")                                 // frame ID
                                 + QByteArray("\0\0\0", 3) + char(1 + title.size()) // size
                                 + QByteArray("\0\0", 2)                            // flags
                                 + QByteArray(1, '\0')                              // Latin-1
                                 + title;
        // The ID3v2.3 header goes before the audio. Its size counts the frame only, not the
        // 10-byte header.
        bytes = QByteArray("ID3\x03\x00\x00", 6)               // version 2.3, no flags
                + QByteArray("\0\0\0", 3) + char(frame.size()) // size, synchsafe
                + frame + audio;
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes.toStdString();
    return path;
}

// media.title of this process's stream in the sound server, or a null string.
QString ourStreamTitle() {
    // pactl's listing is split at each sink input; the block carrying this process's id holds the
    // title.
    const QString sinkInputs =
        pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")}).value_or(QString());
    const QString pid = QString::number(QCoreApplication::applicationPid());
    for (const QString& block : sinkInputs.split(QStringLiteral("Sink Input #"))) {
        if (!block.contains(QStringLiteral("application.process.id = \"") + pid + QLatin1Char('"')))
            continue;
        // The dot does not match line ends, so the capture stays within the media.title line.
        const auto match =
            QRegularExpression(QStringLiteral("media\\.title = \"(.*)\"")).match(block);
        if (match.hasMatch())
            return match.captured(1);
    }
    // A null string keeps QTRY polling until the stream shows up.
    return {};
}

// The button as it draws its shown caption by itself.
QImage drawnByItself(const SkinButton* button) {
    // A fresh button with the same look, parent, geometry, icon and caption. Comparing its image
    // with the real button's shows that the real one draws nothing beyond its shown text.
    SkinButton alone(QString(), Look::of(button), button->parentWidget());
    alone.setGeometry(button->geometry());
    alone.setIcon(button->icon());
    alone.setCaption(button->shownText());
    return alone.grab().toImage();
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
    void noSoundServer();
    void playsToTheEndAndAgainFromTheStart();
    void pauseHoldsThePosition();
    void stopKeepsFileAndPosition();
    void seeksToTheMillisecond_data();
    void seeksToTheMillisecond();
    void seekWhilePlayingGoesOnFromThere();
    void openClosesThePreviousFile();
    void mindWalksTheSelection();
    void playButtonCountsDown();
    void nextSongFollowsWithoutAGap();
    void failingNextSongIsNamed_data();
    void failingNextSongIsNamed();
    void titleInTheSoundSettings_data();
    void titleInTheSoundSettings();

private:
    // Lives for the whole test case. wav_ and mp3_ are 1.5 s tones made once in initTestCase and
    // shared by the tests.
    TempDir dir_;
    std::string wav_;
    std::string mp3_;
};

void GstPlayerTest::initTestCase() {
    // Called once before any player is built; titleInTheSoundSettings depends on it.
    GstPlayer::readTagsAsWindows1250();
    // A missing or unusable sound server fails the whole case here, not each test on its own.
    if (const QByteArray problem = soundServerProblem(); !problem.isEmpty())
        QFAIL(problem.constData());
    wav_ = makeSong(dir_.file("tone.wav"), 1.5);
    mp3_ = makeSong(dir_.file("tone.mp3"), 1.5);
}

void GstPlayerTest::withoutAFile() {
    GstPlayer player;
    expectNoFile(player);
    // Naming a file does not open it, so the player still refuses every operation.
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
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    const QByteArray words = QByteArray("These are words, not sound.\n").repeated(200);
    const QString file = QStringLiteral("file");
    const QString notAudio = QStringLiteral("nem hangfájl");
    const QString notRegular = QStringLiteral("nem közönséges hangfájl");
    QTest::newRow("not audio") << file << words << notAudio;
    QTest::newRow("empty") << file << QByteArray("") << notAudio;
    QTest::newRow("missing") << QStringLiteral("missing") << QByteArray()
                             << QStringLiteral("nem található");
    // GStreamer's file source would wait for a writer for good.
    QTest::newRow("fifo") << QStringLiteral("fifo") << QByteArray() << notRegular;
    QTest::newRow("folder") << QStringLiteral("folder") << QByteArray() << notRegular;
    QTest::newRow("no decoder") << QStringLiteral("aac") << QByteArray()
                                << QStringLiteral("nincs hozzá dekóder");
}

// The user learns in Hungarian which file failed and why.
void GstPlayerTest::failedOpen() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    // Every row uses the same path, so a folder or file left by the row before is removed first.
    // The missing row creates nothing. The aac row gives a .m4a tone the .mp3 name, so only its
    // content differs from a playable file.
    const std::string path = dir_.file("song.mp3");
    QDir(QString::fromStdString(path)).removeRecursively();
    std::remove(path.c_str());
    if (kind == QLatin1String("file"))
        dir_.write("song.mp3", content.toStdString());
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(mkfifo(path.c_str(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(QString::fromStdString(path)));
    else if (kind == QLatin1String("aac") && canDecodeAac())
        QSKIP("This GStreamer has an AAC decoder");
    else if (kind == QLatin1String("aac"))
        QVERIFY(QFile::rename(QString::fromStdString(makeSong(dir_.file("song.m4a"), 0.5)),
                              QString::fromStdString(path)));
    GstPlayer player;
    // A working file is opened first, so the failed open must also leave the previous file closed,
    // which expectNoFile checks.
    player.setFileName(wav_);
    player.open();
    player.setFileName(path);
    try {
        player.open();
        QFAIL("opened");
    } catch (const PlayerError& error) {
        // The message is unplayableText of the path and the row's reason; for the missing row that
        // is unplayableText(path, "nem található").
        QCOMPARE(QString::fromUtf8(error.what()),
                 QString::fromStdString(unplayableText(path, reason.toStdString())));
    }
    QCOMPARE(player.fileName(), path);
    expectNoFile(player);
}

void GstPlayerTest::noSoundServer() {
    // A pulsesink aimed at a socket that does not exist.
    GstPlayer player([] {
        GstElement* sink = gst_element_factory_make("pulsesink", nullptr);
        g_object_set(sink, "server", "unix:/nonexistent/zenerosta/native", nullptr);
        return sink;
    });
    player.setFileName(wav_);
    // The failure may surface at the first play or only later, when the mode leaves Playing.
    // Either way the next play must throw, and reaching QFAIL means both plays went through.
    try {
        player.open();
        player.play();
        QTRY_VERIFY_WITH_TIMEOUT(player.mode() != PlayerMode::Playing, Patience);
        player.play();
        QFAIL("played");
    } catch (const PlayerError& error) {
        QCOMPARE(QString::fromUtf8(error.what()),
                 QString::fromStdString(unplayableText(wav_, "nem érhető el a hangkiszolgáló")));
    }
}

void GstPlayerTest::playsToTheEndAndAgainFromTheStart() {
    GstPlayer player;
    player.setFileName(wav_);
    player.open();
    player.play();
    QCOMPARE(player.mode(), PlayerMode::Playing);
    QTRY_VERIFY_WITH_TIMEOUT(player.position() > 0, Patience);
    // Position is read while playing, so it must lie strictly inside the song.
    QVERIFY(player.position() < player.length());
    QTRY_COMPARE_WITH_TIMEOUT(player.mode(), PlayerMode::Stopped, Patience);
    // A song that plays out stops at its length, not back at zero.
    QCOMPARE(player.position(), player.length());
    QCOMPARE(player.fileName(), wav_);

    // Playing after the end starts over, so the position comes back in the first half.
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
    // Pause on a stopped player changes nothing; on a playing one it switches to Paused and,
    // called again, back to Playing.
    QCOMPARE(player.mode(), PlayerMode::Stopped);
    player.play();
    QTRY_VERIFY_WITH_TIMEOUT(player.position() > 100, Patience);
    player.pause();
    QCOMPARE(player.mode(), PlayerMode::Paused);
    const int paused = player.position();
    QTest::qWait(400);
    // The position has not moved after 400 ms.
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
    // Stop neither rewinds nor closes: the position stays inside the song, and play resumes within
    // 250 ms of it.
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
    // Seeks go backwards, 1234, then 611, then 1, so each lands before the last one. All lie
    // within the 1.5 s tones.
    for (int target : {1234, 611, 1}) {
        player.setPosition(target);
        // A seek leaves the player Stopped and reports the target at once, before the sink has its
        // sample.
        QCOMPARE(player.mode(), PlayerMode::Stopped);
        QCOMPARE(player.position(), target);
        QTRY_COMPARE_WITH_TIMEOUT(watched.prerolledMs(), target, Patience);
    }
}

void GstPlayerTest::seekWhilePlayingGoesOnFromThere() {
    // Long enough that the replay's first half cannot slip between two looks on a busy machine.
    const std::string song = makeSong(dir_.file("seek.wav"), 4);
    GstPlayer player;
    player.setFileName(song);
    player.open();
    player.play();
    QTRY_VERIFY_WITH_TIMEOUT(player.position() > 0, Patience);
    player.setPosition(1000);
    // A seek while playing stops playback and holds at the target.
    QCOMPARE(player.mode(), PlayerMode::Stopped);
    QTest::qWait(200);
    QCOMPARE(player.position(), 1000);
    player.play();
    QTRY_VERIFY_WITH_TIMEOUT(player.position() > 1000, Patience);
    QTRY_COMPARE_WITH_TIMEOUT(player.mode(), PlayerMode::Stopped, Patience);
    QCOMPARE(player.position(), player.length());

    // Seeking to the very end and playing starts the song over, as playing a finished song does.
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
    // Opening a second file while the first plays stops and replaces it, so length and position
    // come from the new 2 s file.
    player.open();
    QCOMPARE(player.mode(), PlayerMode::Stopped);
    QCOMPARE(player.length(), 2000);
    QCOMPARE(player.position(), 0);
    // close keeps the name but drops the file.
    player.close();
    QCOMPARE(player.fileName(), longer);
    expectNoFile(player);
}

// The window on the real player: "mind" plays the selection's songs one after the other, each
// once, also songs shorter than the output's buffer, which near their end before the song before
// them has been heard.
void GstPlayerTest::mindWalksTheSelection() {
    const std::string first = makeSong(dir_.file("first.wav"), 0.5);
    const std::string second = makeSong(dir_.file("second.mp3"), 0.7);
    const std::string third = makeSong(dir_.file("third.wav"), 0.6);
    GstPlayer player;
    AppFixture f([&](Platform& platform) { platform.player = &player; });
    MainControls w = f.controls();
    std::vector<std::string> played;
    // Notes the file each time either signal fires while the player is Playing. The final
    // comparison allows exactly one note per song.
    const auto note = [&] {
        if (player.mode() == PlayerMode::Playing)
            played.push_back(player.fileName());
    };
    QObject::connect(&player, &Player::nextStarted, note);
    QObject::connect(&player, &Player::modeChanged, note);
    playSelection(f, {first, second, third});
    QCOMPARE(player.mode(), PlayerMode::Playing);

    // The selection index follows the player from song to song, and ElerLabel, fileName and the
    // status text all name the current song.
    QTRY_COMPARE_WITH_TIMEOUT(w.KimenoListBox->itemIndex(), 1, Patience);
    QCOMPARE(w.ElerLabel->path(), second);
    QCOMPARE(player.fileName(), second);
    QCOMPARE(w.sStatusBar1->panelText(0),
             QStringLiteral("( ") + QString::fromStdString(FormatPlayTime(player.length())) +
                 QStringLiteral(") Lejátszás alatt: ") + QString::fromStdString(second));
    QTRY_COMPARE_WITH_TIMEOUT(w.KimenoListBox->itemIndex(), 2, Patience);
    QTRY_COMPARE_WITH_TIMEOUT(player.mode(), PlayerMode::Stopped, Patience);
    QCOMPARE(player.position(), player.length());
    // After the last song stops, the index stays on it instead of wrapping round or moving on.
    QTest::qWait(100);
    QCOMPARE(w.KimenoListBox->itemIndex(), 2);
    QCOMPARE(played, (std::vector{first, second, third}));
    QVERIFY(f.boxes.shown().isEmpty());
}

// The window on the real player: the Play button's second line counts the remaining time down,
// drawn as the button draws it, also after a change of skin; stopped, the button is as before.
void GstPlayerTest::playButtonCountsDown() {
    // An 8 s song keeps the countdown between 00:00 and 00:08 through both skin changes. While
    // playing, the caption is St&op with the remaining time on a second line.
    const std::string song = makeSong(dir_.file("long.wav"), 8);
    GstPlayer player;
    AppFixture f([&](Platform& platform) { platform.player = &player; });
    MainControls w = f.controls();
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    f.app->currentSong().setPath(song);
    w.PlayBtn->click();
    QCOMPARE(player.mode(), PlayerMode::Playing);
    const QRegularExpression running(QStringLiteral("^St&op\n00:0[0-8]\\.\\d\\d$"));
    QString seen = w.PlayBtn->shownText();
    const QList<QAction*> skins = w.PopupMenu1->actions();
    // Triggers the last and then the first entry of PopupMenu1, so the skin changes twice.
    for (QAction* skin : {skins.last(), skins.first()}) {
        skin->trigger();
        // The fixed-width time counts down as its text sorts.
        QTRY_VERIFY_WITH_TIMEOUT(w.PlayBtn->shownText() < seen, Patience);
        seen = w.PlayBtn->shownText();
        QVERIFY2(running.match(seen).hasMatch(), qPrintable(seen));
        // After each change the painted button must match a button drawn alone with the same
        // caption and look.
        QCOMPARE(w.PlayBtn->grab().toImage(), drawnByItself(w.PlayBtn));
    }
    // A second click stops playback, and the idle caption comes back.
    w.PlayBtn->click();
    QCOMPARE(w.PlayBtn->shownText(), QStringLiteral("&Lejátszás"));
    QCOMPARE(w.PlayBtn->grab().toImage(), drawnByItself(w.PlayBtn));
}

// The second song's first sample follows the first song's last one: the recording holds a 440 Hz
// tone, then a 660 Hz one, with less than 20 ms of silence between (the reopening player of old
// left 1.7 s). Dropouts of the sound server make a run void.
void GstPlayerTest::nextSongFollowsWithoutAGap() {
    const std::string first = makeSong(dir_.file("a440.wav"), 1.5, 440);
    const std::string second = makeSong(dir_.file("b660.wav"), 1.5, 660);
    const OwnSink sink;
    QVERIFY(!sink.module.isEmpty());
    ToneGap gap;
    // Up to four runs, repeated only while the previous run met dropouts. Each run gets a new
    // player, fixture and recording.
    for (int run = 0; run < 4 && (run == 0 || gap.dropouts > 0); ++run) {
        GstPlayer player(sink.factory());
        // Declared after player, so it is destroyed first and never points at a destroyed player.
        AppFixture f([&](Platform& platform) { platform.player = &player; });
        Recording recording(sink.name);
        QVERIFY(recording.started());
        playSelection(f, {first, second});
        QTRY_COMPARE_WITH_TIMEOUT(player.fileName(), second, Patience);
        QTRY_COMPARE_WITH_TIMEOUT(player.mode(), PlayerMode::Stopped, Patience);
        // Gives the end of the second tone time to reach the recording before it stops.
        QTest::qWait(500);
        gap = measureToneGap(recording.stop(), 440, 660);
        QCOMPARE(f.controls().KimenoListBox->itemIndex(), 1);
        QVERIFY(f.boxes.shown().isEmpty());
    }
    QCOMPARE(gap.dropouts, 0);
    // A silentFrames below zero fails here as a recording missing a tone.
    QVERIFY2(gap.silentFrames >= 0, "both tones recorded");
    qInfo("gap between the songs: %d frames (%.2f ms)", gap.silentFrames, gap.silentFrames / 44.1);
    // 882 frames at 44.1 kHz are 20 ms.
    QVERIFY2(gap.silentFrames < 882, qPrintable(QString::number(gap.silentFrames)));
}

void GstPlayerTest::failingNextSongIsNamed_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not audio") << QStringLiteral("text") << QStringLiteral("nem hangfájl");
    QTest::newRow("missing") << QStringLiteral("missing") << QStringLiteral("nem található");
    QTest::newRow("fifo") << QStringLiteral("fifo") << QStringLiteral("nem közönséges hangfájl");
}

// The first song plays to its end; then the window shows what a failed open shows.
void GstPlayerTest::failingNextSongIsNamed() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const std::string first = makeSong(dir_.file("first.wav"), 1.5);
    const std::string next = dir_.file("next.mp3");
    // The missing row relies on this removal; the text and fifo rows then create their file.
    std::remove(next.c_str());
    if (kind == QLatin1String("text"))
        dir_.write("next.mp3", std::string(4000, 'x'));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(mkfifo(next.c_str(), 0600), 0);
    GstPlayer player;
    AppFixture f([&](Platform& platform) { platform.player = &player; });
    MainControls w = f.controls();
    // first, next, first: the failure must halt the walk, so the third song never starts and no
    // second box appears.
    playSelection(f, {first, next, first});
    // The status text right after the first song started; the failure must leave it unchanged.
    const QString status = w.sStatusBar1->panelText(0);
    QTRY_COMPARE_WITH_TIMEOUT(f.boxes.texts().size(), 1, Patience);
    // The box text is what a failed open reports, with a full stop added.
    QCOMPARE(f.boxes.texts().front(),
             QString::fromStdString(unplayableText(next, reason.toStdString())) + QLatin1Char('.'));
    QCOMPARE(w.KimenoListBox->itemIndex(), 1);
    QCOMPARE(w.ElerLabel->path(), next);
    QCOMPARE(w.sStatusBar1->panelText(0), status);
    QVERIFY(!player.isOpen());
    QTest::qWait(300);
    QCOMPARE(f.boxes.texts().size(), 1);
}

void GstPlayerTest::titleInTheSoundSettings_data() {
    QTest::addColumn<QString>("tag");
    QTest::newRow("ID3v1") << QStringLiteral("ID3v1");
    QTest::newRow("ID3v2, Latin-1") << QStringLiteral("ID3v2");
}

// Old tags hold Windows-1250 bytes where Latin-1 is written; the desktop shows what the user
// typed.
void GstPlayerTest::titleInTheSoundSettings() {
    QFETCH(QString, tag);
    GstPlayer player;
    player.setFileName(songWithTitle(dir_.file("titled.mp3"), tag));
    player.open();
    player.play();
    // The sound server's listing is polled until the stream title matches the text the tag's bytes
    // stand for.
    QTRY_COMPARE_WITH_TIMEOUT(ourStreamTitle(), QStringLiteral("Szőlő és fűz"), Patience);
}

QTEST_MAIN(GstPlayerTest)
#include "tst_gstplayer.moc"
