/*
 * Tests PulseMixer against a live sound server, setting and reading the default output's volume
 * with pactl and comparing it with what the mixer reads and writes. The mixer's 0..65535 scale
 * sits one step below the server's near the top, so server 50001 reads as 50000 and mixer 65535
 * lands as 65536. Each test starts with both server channels at 65536. Cleanup unloads any extra
 * sink the test loaded and makes zenerosta_null the default again. OwnServer runs a private
 * pulseaudio daemon that a test can stop and restart. ServerAddress repoints PULSE_SERVER for one
 * scope, so mixers built inside it connect there. The last three tests drive the application's Vol
 * and Bal sliders through AppFixture.
 */
#include "playback/PulseMixer.h"
#include "support/AppFixture.h"
#include "support/SoundServer.h"
#include "support/TempDir.h"

#include <QRegularExpression>
#include <QSlider>
#include <QTest>
#include <QThread>

namespace {

// Milliseconds that each QTRY wait allows for a change to cross between the mixer and the server.
constexpr int Patience = 5000;

// The default output's channel volumes on the server's own scale, as pactl reports them.
QList<uint> serverVolume() {
    // A failed pactl call gives an empty report, and so an empty list, which no expected value
    // matches.
    const QString report =
        pactl({QStringLiteral("get-sink-volume"), QStringLiteral("@DEFAULT_SINK@")})
            .value_or(QString());
    QList<uint> channels;
    // Takes the raw number before the first slash of each "channel-name: 65536 / ..." entry and
    // ignores the percentage and decibel figures.
    static const QRegularExpression channel(QStringLiteral("[\\w-]+: (\\d+) /"));
    for (const auto& match : channel.globalMatch(report))
        channels.append(match.captured(1).toUInt());
    return channels;
}

void setServerVolume(const QStringList& channels) {
    // pactl applies a single value to every channel and two values to left and right, so callers
    // pass one or two strings, raw or as percentages.
    QVERIFY(pactl(QStringList{QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@")} +
                  channels));
}

// The casts narrow to 16 bits, so callers keep to 0..65535.
ChannelVolume channels(int left, int right) {
    return {static_cast<std::uint16_t>(left), static_cast<std::uint16_t>(right)};
}

// A second sound server of the test's own, which it may stop and start again.
class OwnServer {
public:
    // The socket path lies under the private runtime folder, which is where the daemon is started
    // with XDG_RUNTIME_DIR pointing.
    OwnServer()
        : address_("unix:" + QByteArray::fromStdString(runtime_.path()) + "/pulse/native") {}
    // Stopping the daemon here, before runtime_ is destroyed, means its folder is empty when it is
    // removed.
    ~OwnServer() { stop(); }

    const QByteArray& address() const { return address_; }

    bool start() {
        // -D runs the daemon in the background and -n skips the default configuration.
        // --exit-idle-time=-1 keeps it alive with no clients. The two modules give it a native
        // socket and a null output to act as the default sink. Success means the launcher exited
        // with 0.
        return run({QStringLiteral("-D"), QStringLiteral("-n"),
                    QStringLiteral("--exit-idle-time=-1"),
                    QStringLiteral("--load=module-native-protocol-unix"),
                    QStringLiteral("--load=module-null-sink")}) == 0;
    }

    // Returns once the server has gone, so that it leaves nothing behind in its folder.
    void stop() {
        run({QStringLiteral("--kill")});
        // --check exits with 0 while a daemon still runs. This polls every 50 ms for up to 100
        // rounds, about 5 s.
        for (int i = 0; i < 100 && run({QStringLiteral("--check")}) == 0; ++i)
            QThread::msleep(50);
    }

private:
    // Each command gets this server's runtime folder and address in its environment, so --kill and
    // --check act on this daemon and not the shared one. The result is the exit code after a
    // normal exit, or -1 after a crash.
    int run(const QStringList& arguments) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime_.path()));
        env.insert(QStringLiteral("PULSE_SERVER"), QString::fromLatin1(address_));
        QProcess pulseaudio;
        pulseaudio.setProcessEnvironment(env);
        pulseaudio.start(QStringLiteral("pulseaudio"), arguments);
        pulseaudio.waitForFinished(10000);
        return pulseaudio.exitStatus() == QProcess::NormalExit ? pulseaudio.exitCode() : -1;
    }

    // runtime_ is declared before address_ so it is built first, because address_'s initializer
    // reads runtime_.path().
    TempDir runtime_;
    QByteArray address_;
};

// Points the mixers made meanwhile at another server.
class ServerAddress {
public:
    // The previous value is kept and written back by the destructor, so later tests reach the
    // shared server again.
    explicit ServerAddress(const QByteArray& address) : saved_(qgetenv("PULSE_SERVER")) {
        qputenv("PULSE_SERVER", address);
    }
    ~ServerAddress() { qputenv("PULSE_SERVER", saved_); }

private:
    QByteArray saved_;
};

} // namespace

class PulseMixerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void startsWithTheServersVolume();
    void writeIsWhatTheServerReports_data();
    void writeIsWhatTheServerReports();
    void followsChangesByOthers();
    void monoOutputGetsTheLouder();
    void withoutAServer();
    void comesBackWithTheServer();

    void startUpGivesUpTheDevicesBalance();
    void balanceReachesTheServer_data();
    void balanceReachesTheServer();
    void changeByOthersKeepsTheBalance();

private:
    // Module index that pactl printed when the mono sink was loaded; cleanup unloads it.
    QString monoModule_;
};

// Without a usable sound server no test here can pass, so the whole run fails up front with the
// reported reason.
void PulseMixerTest::initTestCase() {
    if (const QByteArray problem = soundServerProblem(); !problem.isEmpty())
        QFAIL(problem.constData());
}

// 65536 on the server is the mixer's 65535.
void PulseMixerTest::init() {
    setServerVolume({QStringLiteral("65536"), QStringLiteral("65536")});
}

void PulseMixerTest::cleanup() {
    // std::exchange empties monoModule_, so a later cleanup does not unload the same module again.
    if (!monoModule_.isEmpty())
        pactl({QStringLiteral("unload-module"), std::exchange(monoModule_, {})});
    // monoOutputGetsTheLouder switches the default sink, so each test ends with the usual default
    // restored.
    pactl({QStringLiteral("set-default-sink"), QStringLiteral("zenerosta_null")});
}

void PulseMixerTest::startsWithTheServersVolume() {
    setServerVolume({QStringLiteral("30000"), QStringLiteral("50001")});
    const PulseMixer mixer;
    QVERIFY(mixer.hasVolume());
    // The server's 50001 reads as 50000, while 30000 reads unchanged.
    QCOMPARE(mixer.read(), channels(30000, 50000));
}

void PulseMixerTest::writeIsWhatTheServerReports_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<QList<uint>>("server");
    // Each row pairs a mixer write with the raw server values that must follow, for example 45875
    // becoming 45876 and 32768 becoming 32769 while 21845 stays 21845.
    QTest::newRow("full") << 65535 << 65535 << QList<uint>{65536, 65536};
    QTest::newRow("right at 70 %") << 65535 << 45875 << QList<uint>{65536, 45876};
    QTest::newRow("left silent") << 0 << 65535 << QList<uint>{0, 65536};
    QTest::newRow("half and a third") << 32768 << 21845 << QList<uint>{32769, 21845};
    QTest::newRow("silent") << 0 << 0 << QList<uint>{0, 0};
}

void PulseMixerTest::writeIsWhatTheServerReports() {
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(QList<uint>, server);
    PulseMixer mixer;
    mixer.write(channels(left, right));
    // read() gives back the written value at once, before the server has applied it.
    QCOMPARE(mixer.read(), channels(left, right));
    QTRY_COMPARE_WITH_TIMEOUT(serverVolume(), server, Patience);
    // The server's own report of the change must not move it.
    QTest::qWait(100);
    // After the wait, the server's own change event has reached the mixer, and converting 45876
    // back must still give 45875.
    QCOMPARE(mixer.read(), channels(left, right));
}

void PulseMixerTest::followsChangesByOthers() {
    PulseMixer mixer;
    setServerVolume({QStringLiteral("40%"), QStringLiteral("100%")});
    // 40% is 26214 on the server's scale and reads as 26214.
    QTRY_COMPARE_WITH_TIMEOUT(mixer.read(), channels(26214, 65535), Patience);
    setServerVolume({QStringLiteral("150%")});
    // 150% exceeds the mixer's range and is clamped to 65535 on both channels.
    QTRY_COMPARE_WITH_TIMEOUT(mixer.read(), channels(65535, 65535), Patience);
}

void PulseMixerTest::monoOutputGetsTheLouder() {
    // load-module prints the new module's index, which is kept for cleanup.
    monoModule_ = pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                         QStringLiteral("sink_name=zenerosta_mono"), QStringLiteral("channels=1"),
                         QStringLiteral("channel_map=mono")})
                      .value_or(QString())
                      .trimmed();
    QVERIFY(!monoModule_.isEmpty());
    PulseMixer mixer;
    // The mono sink gets its volume before it becomes the default, so the mixer must take it up
    // when the default sink switches.
    pactl({QStringLiteral("set-sink-volume"), QStringLiteral("zenerosta_mono"),
           QStringLiteral("30000")});
    pactl({QStringLiteral("set-default-sink"), QStringLiteral("zenerosta_mono")});
    // The single mono channel reads as both left and right.
    QTRY_COMPARE_WITH_TIMEOUT(mixer.read(), channels(30000, 30000), Patience);
    mixer.write(channels(30000, 50000));
    // A mono output receives the louder of the two channels: 50000 becomes 50001 on the server.
    QTRY_COMPARE_WITH_TIMEOUT(serverVolume(), QList<uint>{50001}, Patience);
}

void PulseMixerTest::withoutAServer() {
    const TempDir nowhere;
    // The address names a socket file in an empty folder, so nothing answers. ServerAddress must
    // exist before the mixer is built.
    const ServerAddress address("unix:" + QByteArray::fromStdString(nowhere.file("native")));
    PulseMixer mixer;
    QVERIFY(!mixer.hasVolume());
    mixer.write(channels(1, 2));
    // A write with no server must not make the mixer report a volume.
    QVERIFY(!mixer.hasVolume());
}

void PulseMixerTest::comesBackWithTheServer() {
    OwnServer server;
    QVERIFY(server.start());
    const ServerAddress address(server.address());
    PulseMixer mixer;
    QVERIFY(mixer.hasVolume());
    // stop() returns only after the daemon is gone, so the mixer has lost it for real.
    server.stop();
    QTRY_VERIFY_WITH_TIMEOUT(!mixer.hasVolume(), Patience);
    QVERIFY(server.start());
    // Restarting at the same address must bring the mixer's volume back without a new mixer.
    QTRY_VERIFY_WITH_TIMEOUT(mixer.hasVolume(), Patience);
}

void PulseMixerTest::startUpGivesUpTheDevicesBalance() {
    setServerVolume({QStringLiteral("30000"), QStringLiteral("50001")});
    PulseMixer mixer;
    // Plugs the real mixer into the application so its controls drive the server.
    AppFixture f([&](Platform& platform) { platform.mixer = &mixer; });
    QCOMPARE(f.controls().Vol->value(), 50000);
    // The start-up write of the louder channel to both sides lands as 50001 on each server
    // channel, and no message box is shown.
    QTRY_COMPARE_WITH_TIMEOUT(serverVolume(), (QList<uint>{50001, 50001}), Patience);
    QVERIFY(f.boxes.shown().isEmpty());
}

void PulseMixerTest::balanceReachesTheServer_data() {
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("balance");
    QTest::addColumn<QList<uint>>("server");
    // Balance n > 0 scales the right channel by (10 − n)/10, so 3 keeps 70%: 65535 gives 45875,
    // which is 45876 on the server. A negative balance scales the left channel the same way, so
    // −10 silences it.
    QTest::newRow("right at 70 %") << 65535 << 3 << QList<uint>{65536, 45876};
    QTest::newRow("left silent") << 65535 << -10 << QList<uint>{0, 65536};
    QTest::newRow("centre") << 65535 << 0 << QList<uint>{65536, 65536};
    QTest::newRow("silent whatever the balance") << 0 << -4 << QList<uint>{0, 0};
}

void PulseMixerTest::balanceReachesTheServer() {
    QFETCH(int, volume);
    QFETCH(int, balance);
    QFETCH(QList<uint>, server);
    PulseMixer mixer;
    AppFixture f([&](Platform& platform) { platform.mixer = &mixer; });
    MainControls w = f.controls();
    // Bal is first moved off the target value, so the last setValue is a real change and emits
    // valueChanged even when the target is 0.
    w.Bal->setValue(balance == 0 ? 1 : 0);
    w.Vol->setValue(volume);
    w.Bal->setValue(balance);
    QTRY_COMPARE_WITH_TIMEOUT(serverVolume(), server, Patience);
    QTest::qWait(100);
    // Once the server's report has come back, neither Vol nor the server may have moved from
    // rounding.
    QCOMPARE(w.Vol->value(), volume);
    QCOMPARE(serverVolume(), server);
}

void PulseMixerTest::changeByOthersKeepsTheBalance() {
    PulseMixer mixer;
    AppFixture f([&](Platform& platform) { platform.mixer = &mixer; });
    MainControls w = f.controls();
    w.Bal->setValue(-5);
    w.Vol->setValue(40000);
    // Balance −5 halves the left channel: 40000 gives 20000, and the right channel's 40000 is
    // 40001 on the server.
    QTRY_COMPARE_WITH_TIMEOUT(serverVolume(), (QList<uint>{20000, 40001}), Patience);
    // Another program sets both channels, so Vol must follow to 60000. The application then writes
    // back with the kept balance, giving 30000 on the left.
    setServerVolume({QStringLiteral("60001"), QStringLiteral("60001")});
    QTRY_COMPARE_WITH_TIMEOUT(w.Vol->value(), 60000, Patience);
    QTRY_COMPARE_WITH_TIMEOUT(serverVolume(), (QList<uint>{30000, 60001}), Patience);
    QCOMPARE(w.Bal->value(), -5);
}

QTEST_MAIN(PulseMixerTest)
#include "tst_pulsemixer.moc"
