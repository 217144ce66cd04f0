/*
 * Checks three things: the per-channel volumes derived from one 16-bit volume and a balance of −10
 * to 10, the text shown for a balance, and the conversion to and from the sound server's scale,
 * where full volume is 0x10000. Positive balance lowers the right channel and negative balance the
 * left, in steps of 10 %, while the other side keeps the full volume.
 */
#include "playback/Balance.h"
#include "playback/VolumeScale.h"

#include <QTest>

class BalanceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void channels_data();
    void channels();
    void hint_data();
    void hint();
    void serverScaleKeepsEveryValue();
    void serverScale_data();
    void serverScale();
};

void BalanceTest::channels_data() {
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("balance");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::newRow("centre") << 65535 << 0 << 65535 << 65535;
    // On the lowered side the rows fit (volume + 1) × (10 − |balance|) / 10 rounded down: 65536 ×
    // 7 / 10 = 45875.2 gives 45875, and 8 × 9 / 10 = 7.2 keeps 7.
    QTest::newRow("right lowered, rounded down") << 65535 << 3 << 65535 << 45875;
    QTest::newRow("left lowered") << 65535 << -3 << 45875 << 65535;
    QTest::newRow("right silent") << 65535 << 10 << 65535 << 0;
    QTest::newRow("left silent") << 65535 << -10 << 0 << 65535;
    QTest::newRow("half") << 40000 << -5 << 20000 << 40000;
    QTest::newRow("small volume rounds down") << 7 << 1 << 7 << 7;
    QTest::newRow("silent stays silent") << 0 << 7 << 0 << 0;
}

void BalanceTest::channels() {
    QFETCH(int, volume);
    QFETCH(int, balance);
    QFETCH(int, left);
    QFETCH(int, right);
    const ChannelVolume expected{static_cast<std::uint16_t>(left),
                                 static_cast<std::uint16_t>(right)};
    QCOMPARE(BalancedVolume(static_cast<std::uint16_t>(volume), balance), expected);
}

void BalanceTest::hint_data() {
    QTest::addColumn<int>("balance");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << QStringLiteral("Center");
    // The hint shows what is left of the lowered side: balance 1 leaves 90 %, and balance 3 leaves
    // 70 %.
    QTest::newRow("1") << 1 << QStringLiteral("Bal 90 %");
    QTest::newRow("3") << 3 << QStringLiteral("Bal 70 %");
    QTest::newRow("10") << 10 << QStringLiteral("Bal 0 %");
    QTest::newRow("-1") << -1 << QStringLiteral("Jobb 90 %");
    QTest::newRow("-10") << -10 << QStringLiteral("Jobb 0 %");
}

void BalanceTest::hint() {
    QFETCH(int, balance);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(BalanceHint(balance)), text);
}

void BalanceTest::serverScaleKeepsEveryValue() {
    // v is 32-bit so the loop can pass 65535 and stop; a 16-bit counter would wrap to 0 and never
    // end.
    for (std::uint32_t v = 0; v <= 65535; ++v) {
        const auto volume = static_cast<std::uint16_t>(v);
        if (FromServerVolume(ToServerVolume(volume)) != volume)
            QFAIL(qPrintable(QStringLiteral("%1 does not come back").arg(v)));
    }
    QCOMPARE(FromServerVolume(3 * 0x10000u), std::uint16_t{65535}); // 300 % set by others
}

void BalanceTest::serverScale_data() {
    QTest::addColumn<int>("volume");
    QTest::addColumn<uint>("server");
    QTest::newRow("silent") << 0 << 0u;
    QTest::newRow("full is 100 %") << 65535 << 0x10000u;
    // Values scale by 65536 / 65535: 32768 gives 32768.5 and is expected as 32769, and 45875 gives
    // about 45875.7 and is expected as 45876.
    QTest::newRow("half") << 32768 << 32769u;
    QTest::newRow("70 %") << 45875 << 45876u;
}

void BalanceTest::serverScale() {
    QFETCH(int, volume);
    QFETCH(uint, server);
    QCOMPARE(ToServerVolume(static_cast<std::uint16_t>(volume)), server);
    QCOMPARE(FromServerVolume(server), static_cast<std::uint16_t>(volume));
}

QTEST_APPLESS_MAIN(BalanceTest)
#include "tst_balance.moc"
