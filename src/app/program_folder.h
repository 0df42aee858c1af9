#pragma once
// The program folder: where prg/, bmp/ and sys.ini live, for the editor,
// ledsign-cli and ledcard-sim alike.
//
// The executable's own folder stays the program folder when it holds prg/ or
// can be written: the build folder and a copied portable folder. An installed
// program's folder is neither, so the program folder is then the per-user data
// folder. It always gets prg/ and bmp/; the installed samples and their
// sys.ini only the first time (while it has no prg/), never overwriting a file
// already there.
#include <QString>

#include <functional>

namespace programfolder {

struct Places {
  QString executableFolder;  // the running executable's folder
  QString userFolder;        // the per-user data folder
  QString samplesFolder;     // the installed samples: prg/, bmp/, sys.ini
};

using WritableTest = std::function<bool(const QString& folder)>;

// Whether this user may create files in the folder.
bool isWritable(const QString& folder);

// The program folder for these places, in native separators with a trailing
// separator. Lays out the per-user folder when that is the one chosen.
QString choose(const Places& places, const WritableTest& writable = isWritable);

// The places of the running program: its executable's folder, the per-user
// data folder of ledsign and the samples installed beside the executable.
Places ofRunningProgram();

// choose(ofRunningProgram()), worked out once per process.
QString ofThisProgram();

}  // namespace programfolder
