#pragma once

#include <QString>
#include <QStringList>

namespace dsp {

// One library a program links, as the About page lists it.
struct LibraryNotice {
    QString Name;
    QString Use;     // what the program uses it for
    QString Licence; // the licence it is used under
};

// The pages of the help window, as rich text in the interface's language.
QString HelpKeysText(bool chinese);
QString HelpGuideText(bool chinese);
QString HelpAboutText(bool chinese, const QString& program, const QString& version);

// The libraries the window programs link (GoogleTest builds only the tests and is not part of
// the programs).
QList<LibraryNotice> LinkedLibraries(bool chinese);

// Tab titles and the window's title.
QString HelpTitle(bool chinese);
QStringList HelpTabTitles(bool chinese);

// The version of the build, the one every program prints.
QString ProgramVersion();

} // namespace dsp
