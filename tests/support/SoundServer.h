#pragma once

#include <QProcess>
#include <QStringList>
#include <optional>

// Runs pactl against the test sound server; its standard output, or a null string on failure.
inline std::optional<QString> pactl(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("pactl"), arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Why the tests cannot reach the sound server that the test command starts; empty when they can.
inline QByteArray soundServerProblem() {
    if (pactl({QStringLiteral("info")}))
        return {};
    return "No sound server at PULSE_SERVER=" + qgetenv("PULSE_SERVER") +
           "; start it with scripts/test-sound-server.sh start";
}
