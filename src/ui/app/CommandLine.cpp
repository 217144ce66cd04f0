#include "app/CommandLine.h"

#include <QCoreApplication>

CommandLine::CommandLine() {
    parser_.setApplicationDescription(
        QStringLiteral("Sorts, plays and copies a music collection."));
    parser_.addHelpOption();
    parser_.addVersionOption();
    parser_.addPositionalArgument(QStringLiteral("paths"),
                                  QStringLiteral("Folders to search for music, or music files."),
                                  QStringLiteral("[FOLDER|FILE...]"));
}

void CommandLine::answerHelpAndVersion(int& argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Lenient: Qt's own options (-platform, -style) are still in argv and must not fail here.
    parser_.parse(arguments);
    const bool help =
        parser_.isSet(QStringLiteral("help")) || parser_.isSet(QStringLiteral("help-all"));
    if (!help && !parser_.isSet(QStringLiteral("version")))
        return;
    // The usage line names the program through the application object.
    const QCoreApplication console(argc, argv);
    if (help)
        parser_.showHelp();
    parser_.showVersion();
}

void CommandLine::process(const QCoreApplication& application) {
    parser_.process(application);
}
