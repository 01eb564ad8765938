// The program behind tools/sample.

#include "sample/sample.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <iostream>

// Exits with 0 on success, 1 when writing fails and 2 when there is not exactly one folder.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // Supplies the defaults, so the help text and an omitted option agree with SampleSize.
    const semox::SampleSize usual;
    const QCommandLineOption employees("employees", "How many employees.", "N",
                                       QString::number(usual.employees));
    const QCommandLineOption years("years", "How many years of documents.", "N",
                                   QString::number(usual.years));
    QCommandLineParser parser;
    parser.setApplicationDescription("Writes an installation of an invented company.");
    parser.addHelpOption();
    parser.addOptions({employees, years});
    parser.addPositionalArgument("FOLDER", "Where to write it; it must not hold an installation yet.");
    // Ends the program itself for the help option or an unknown one.
    parser.process(application);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    try {
        // toInt gives 0 for text that is not a number, so "--years abc" arrives as 0 and
        // writeSample refuses it.
        semox::writeSample(parser.positionalArguments().front(),
                           {parser.value(employees).toInt(), parser.value(years).toInt()});
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
}
