/*
 * Tests VolumeControl against FakeMixer, with scripted message boxes that record each box instead
 * of showing it. The tests check how the louder device channel sets Vol and how the balance shapes
 * what is written back. They check that the device is polled without echoing unchanged values,
 * check the balance tooltip, and check that failures are told once each until the control works
 * again.
 */
#include "playback/VolumeControl.h"
#include "support/AppFixture.h"

#include <QSlider>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Texts of the read-failure and the write-failure box.
const QString CannotRead = QStringLiteral("Nem lehet a hangerőt lekérdezni !");
const QString CannotWrite = QStringLiteral("Nem lehet a hangerőt beállítani !");

// Boxes whose modal loop runs the program's timers meanwhile, as a real one does.
class BoxesThatTick : public ScriptedMessageBoxes {
public:
    // Run after each box is recorded, as events would be delivered inside a real box's modal loop.
    std::function<void()> whileOpen;

    Answer show(Kind kind, const QString& text) override {
        const Answer answer = ScriptedMessageBoxes::show(kind, text);
        if (whileOpen)
            whileOpen();
        return answer;
    }
};

ChannelVolume channels(int left, int right) {
    return {static_cast<std::uint16_t>(left), static_cast<std::uint16_t>(right)};
}

} // namespace

class VolumeControlTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startUpTakesTheLouderChannel();
    void followsTheDeviceWithoutWritingItBack();
    void balanceHintFromTheStart();
    void failuresAreToldOnceUntilTheControlWorks();
};

void VolumeControlTest::startUpTakesTheLouderChannel() {
    FakeMixer mixer;
    // 30000/50000 must give Vol 50000, and the device is then rewritten centred as 50000/50000.
    mixer.device = channels(30000, 50000);
    AppFixture f([&](Platform& platform) { platform.mixer = &mixer; });
    QCOMPARE(f.controls().Vol->value(), 50000);
    QCOMPARE(mixer.device, channels(50000, 50000));
    QVERIFY(f.boxes.shown().isEmpty());
}

// Another program's change moves Vol and is written back with the balance; a change that leaves
// the louder channel where it was is only taken in.
void VolumeControlTest::followsTheDeviceWithoutWritingItBack() {
    TrackBar vol(nullptr);
    TrackBar bal(nullptr);
    vol.setRange(0, 65535);
    bal.setRange(-10, 10);
    FakeMixer mixer;
    ScriptedMessageBoxes boxes;
    VolumeControl control({&vol, &bal}, mixer, boxes);
    // Bound as the main window binds them.
    QObject::connect(&vol, &QSlider::valueChanged, [&] { control.VolChange(); });
    QObject::connect(&bal, &QSlider::valueChanged, [&] { control.BalChange(); });
    bal.setValue(-5);
    vol.setValue(40000);
    // Writes from the setup are dropped, so only writes caused by polling are counted.
    mixer.writes.clear();

    mixer.device = channels(60000, 60000);
    // The louder channel moved from 40000 to 60000, so Vol follows and balance −5 writes
    // 30000/60000.
    control.volumeStep();
    QCOMPARE(vol.value(), 60000);
    QCOMPARE(mixer.writes, std::vector{channels(30000, 60000)});

    mixer.device = channels(60000, 10000);
    // 60000/10000 keeps the louder channel at 60000, so neither poll writes. The device's channels
    // are only stored in LeftVolume and RightVolume.
    control.volumeStep();
    control.volumeStep();
    QCOMPARE(mixer.writes.size(), 1u);
    QCOMPARE(control.LeftVolume, 60000);
    QCOMPARE(control.RightVolume, 10000);
}

void VolumeControlTest::balanceHintFromTheStart() {
    AppFixture f;
    MainControls w = f.controls();
    QCOMPARE(w.Bal->toolTip(), QStringLiteral("Balansz"));
    // The start-up text gives way to the centred text once the event loop has run.
    QTRY_COMPARE(w.Bal->toolTip(), QStringLiteral("Center"));
    w.Bal->setValue(3);
    // Balance 3 names the 70% that the other channel keeps.
    QCOMPARE(w.Bal->toolTip(), QStringLiteral("Bal 70 %"));
}

// The timers come every 10 ms, also inside a box's own loop: no box may follow another.
void VolumeControlTest::failuresAreToldOnceUntilTheControlWorks() {
    FakeMixer mixer;
    mixer.volumeControl = false;
    BoxesThatTick boxes;
    MainControls* form = nullptr;
    int moves = 0;
    boxes.whileOpen = [&] {
        // More than four boxes means boxes are nesting, and the comparison below reports it.
        // Stopping here keeps the recursion finite.
        if (!form || boxes.shown().size() > 4) // a pile: the check below tells
            return;
        for (int i = 0; i < 3; ++i) {
            Q_EMIT mixer.changed();
            // The counter gives each move a new value, so valueChanged fires every time.
            form->Vol->setValue(1000 + ++moves);
        }
    };
    AppFixture f([&](Platform& platform) {
        platform.mixer = &mixer;
        platform.boxes = &boxes;
    });
    MainControls w = f.controls();
    form = &w;
    // Start-up fails both ways but tells each failure once, even though changes keep coming while
    // each box is open.
    QCOMPARE(boxes.texts(), (QStringList{CannotRead, CannotWrite}));
    QVERIFY(mixer.writes.empty());

    Q_EMIT mixer.changed();
    w.Vol->setValue(20000);
    w.Bal->setValue(2);
    // Further changes and moves while the control still fails add no box, but Vol still takes the
    // user's value.
    QCOMPARE(boxes.texts(), (QStringList{CannotRead, CannotWrite}));
    QCOMPARE(w.Vol->value(), 20000);

    mixer.volumeControl = true;
    Q_EMIT mixer.changed();
    // Once the mixer works, Vol takes the device's value, and the balance of 2 cuts the right
    // channel to 80%: 40000 gives 32000.
    QCOMPARE(w.Vol->value(), 40000);
    QCOMPARE(mixer.writes.back(), channels(40000, 32000));

    mixer.volumeControl = false;
    boxes.clear();
    Q_EMIT mixer.changed();
    w.Vol->setValue(30000);
    // After a working spell, a new failure is told again, once for each kind, and both boxes are
    // plain.
    QCOMPARE(boxes.texts(), (QStringList{CannotRead, CannotWrite}));
    QCOMPARE(boxes.shown()[0].kind, MessageBoxes::Kind::Plain);
    QCOMPARE(boxes.shown()[1].kind, MessageBoxes::Kind::Plain);
}

QTEST_MAIN(VolumeControlTest)
#include "tst_volumecontrol.moc"
