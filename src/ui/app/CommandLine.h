#pragma once

#include <QCommandLineParser>

class QCoreApplication;

// The program's options: --help and --version, and the folders or files to load.
class CommandLine {
public:
    CommandLine();

    // Prints the help or the version and exits when asked for, before QApplication exists, so
    // neither needs a display; otherwise returns.
    void answerHelpAndVersion(int& argc, char* argv[]);
    // The strict check, once QApplication has taken Qt's own options out; exits on an unknown one.
    void process(const QCoreApplication& application);
    QStringList paths() const { return parser_.positionalArguments(); }

private:
    QCommandLineParser parser_;
};
