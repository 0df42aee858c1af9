// Every subcommand of ledsign-cli against the faults automation meets: a
// missing file, a folder, no permission, a silent card, a reply that is
// garbage, a refused connection. Each failure exits non-zero and says why.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "support/card_sim.h"
#include "support/cli_process.h"
#include "support/file_access.h"
#include "support/junk_card.h"
#include "support/project_folder.h"

namespace {

// Each fault is set up by arrange() before the CLI runs; RefusedConnection needs nothing there
// because SetUp already points the link at a refusing port.
enum class Fault {
  MissingFile,
  Folder,
  NoPermission,
  OutputFolderMissing,
  OutputIsFolder,
  OutputNoPermission,
  OutputDiskFull,
  OversizedSign,
  SilentCard,
  GarbageReply,
  RefusedConnection,
  MissingDevice,
  DeviceIsFolder,
  DeviceNoPermission,
};

struct FaultCase {
  const char* name;
  // A placeholder token is replaced by arguments() with the value arrange() left in project, out
  // or link.
  QStringList command;  // {project}, {out} and {link} are filled in per fault
  Fault fault;
  // Checked as a substring, so it may be only the start of a message, such as kNoDevice without
  // the device path.
  QString says;         // part of what stderr must hold
};

const QString kGoodProject = QStringLiteral(LEDSIGN_TEST_DATA "/content/vars.prg");

class CliFault : public ::testing::TestWithParam<FaultCase> {
 protected:
  // The good project, an output file and a refused TCP link are the defaults, and arrange() runs
  // last so each fault overrides only what it breaks.
  void SetUp() override {
    project = kGoodProject;
    out = folder.program() + "out.txt";
    link = {"--link", "tcp", "--address", "127.0.0.1", "--port", QString::number(refusingPort())};
    arrange(GetParam().fault);
  }
  // The locked path gets its rights back and the pseudo-terminal ends are closed; each step runs
  // only if the fault set it up.
  void TearDown() override {
    if (!unlock.isEmpty()) ::chmod(QFile::encodeName(unlock).constData(), 0755);
    if (master >= 0) ::close(master);
    if (slave >= 0) ::close(slave);
  }

  void useCard(quint16 port) {
    link = {"--link", "tcp", "--address", "127.0.0.1", "--port", QString::number(port)};
  }
  void useDevice(const QString& device) { link = {"--link", "com", "--device", device}; }
  // The path gets no rights at all; the child runs with file modes in force.
  void lock(const QString& path) {
    // GTEST_SKIP here only leaves lock(), but gtest records the skip, so the test body does not
    // run.
    if (!fileaccess::childModesCanApply()) GTEST_SKIP() << fileaccess::whyModesCannotApply().toStdString();
    // unlock is set only after chmod succeeds, so TearDown never changes a path this test did not
    // lock.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
    unlock = path;
    prepare = [](QProcess& p) { fileaccess::applyModesInChild(p); };
  }

  void arrange(Fault fault) {
    switch (fault) {
      case Fault::MissingFile:
        project = folder.prg("absent.prg");
        break;
      case Fault::Folder:
        project = folder.prg();
        break;
      case Fault::NoPermission:
        project = folder.prg("locked.prg");
        QFile::copy(kGoodProject, project);
        lock(project);
        break;
      case Fault::OutputFolderMissing:
        out = folder.program() + "no/such/folder/out.txt";
        break;
      case Fault::OutputIsFolder:
        out = folder.bmp();
        // The test expects the shortened path to be a folder, since the cases using it look for
        // the EISDIR text.
        out.chop(1);
        break;
      case Fault::OutputNoPermission:
        QDir(folder.program()).mkpath("closed");
        out = folder.program() + "closed/out.txt";
        lock(folder.program() + "closed");
        break;
      case Fault::OutputDiskFull:
        // Writing to /dev/full fails with ENOSPC, so this fault is paired only with subcommands
        // that print to stdout: info and vartable without -o.
        prepare = [](QProcess& p) { p.setStandardOutputFile("/dev/full"); };
        break;
      case Fault::OversizedSign:
        project = folder.prg("huge.prg");
        ProjectFolder::writeLines(project, {"5,65535,65535,1,9"});
        break;
      case Fault::SilentCard:
        card = std::make_unique<CardSimProcess>(QStringList{"--silent", "--no-udp"});
        ASSERT_NE(card->tcpPort(), 0);
        useCard(card->tcpPort());
        break;
      case Fault::GarbageReply:
        // The read case expects these five bytes echoed back in hex in its error, "00 13 37 42
        // 99".
        junk = std::make_unique<JunkCard>(QByteArray("\x00\x13\x37\x42\x99", 5));
        ASSERT_NE(junk->port(), 0);
        useCard(junk->port());
        break;
      case Fault::RefusedConnection:
        break;
      case Fault::MissingDevice:
        useDevice("/no/such/tty");
        break;
      case Fault::DeviceIsFolder:
        useDevice(folder.program());
        break;
      case Fault::DeviceNoPermission: {
        // A real terminal device is needed for the permission fault; both ends stay open until
        // TearDown so the device still exists while the CLI runs.
        ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        const QString device = QString::fromLocal8Bit(::ttyname(slave));
        useDevice(device);
        lock(device);
        break;
      }
    }
  }

  // "{link}" expands to several arguments because link is a list, so a link-only command like
  // kClock still gets its full option set.
  QStringList arguments() const {
    QStringList args;
    for (const QString& a : GetParam().command) {
      if (a == "{project}") args << project;
      else if (a == "{out}") args << out;
      else if (a == "{link}") args << link;
      else args << a;
    }
    return args;
  }

  ProjectFolder folder;
  QString project, out, unlock;
  QStringList link;
  // Empty unless a fault sets it; runCli receives it as given either way.
  std::function<void(QProcess&)> prepare;
  std::unique_ptr<CardSimProcess> card;
  std::unique_ptr<JunkCard> junk;
  int master = -1, slave = -1;
};

TEST_P(CliFault, ExitsNonZeroAndSaysWhy) {
  const CliResult r = runCli(arguments(), prepare);
  // The exit code must be exactly 1, not merely non-zero, and stderr is printed when either check
  // fails.
  EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains(GetParam().says)) << r.err.toStdString();
}

// Built from the errno text so the expected message matches what the platform reports for EACCES.
const QString kDenied = qt_error_string(EACCES);
const QString kNoProject = QStringLiteral("no project file");
const QString kSilent = QStringLiteral("下载不成功，重新再试");
const QString kNoBoard = QStringLiteral("与显示板通信失败");
const QString kRefused = QStringLiteral("无法连接到 127.0.0.1");
const QString kNoDevice = QStringLiteral("无法打开 ");

const QStringList kInfo{"info", "{project}"};
const QStringList kRender{"render", "{project}", "-o", "{out}"};
const QStringList kVartable{"vartable", "{project}", "-o", "{out}"};
// Without -o the table goes to stdout, which is what the disk-full fault needs.
const QStringList kVartableOut{"vartable", "{project}"};
const QStringList kFixed{"download", "fixed", "{project}", "{link}"};
const QStringList kVariables{"download", "variables", "{project}", "{link}"};
const QStringList kClock{"clock", "{link}"};
const QStringList kRead{"serial-config", "read", "{link}"};
const QStringList kWrite{"serial-config", "write", "--id", "1", "--baud", "0", "--parity", "0", "{link}"};

// Only the listed pairs of command and fault are run, and each case is named by its own name
// field.
INSTANTIATE_TEST_SUITE_P(
    Faults, CliFault,
    ::testing::Values(
        FaultCase{"InfoMissingFile", kInfo, Fault::MissingFile, kNoProject},
        FaultCase{"InfoFolder", kInfo, Fault::Folder, kNoProject},
        FaultCase{"InfoNoPermission", kInfo, Fault::NoPermission, kDenied},
        FaultCase{"InfoOutputDiskFull", kInfo, Fault::OutputDiskFull, qt_error_string(ENOSPC)},
        FaultCase{"RenderMissingFile", kRender, Fault::MissingFile, kNoProject},
        FaultCase{"RenderFolder", kRender, Fault::Folder, kNoProject},
        FaultCase{"RenderNoPermission", kRender, Fault::NoPermission, kDenied},
        FaultCase{"RenderOutputFolderMissing", kRender, Fault::OutputFolderMissing, qt_error_string(ENOENT)},
        FaultCase{"RenderOutputIsFolder", kRender, Fault::OutputIsFolder, qt_error_string(EISDIR)},
        FaultCase{"RenderOutputNoPermission", kRender, Fault::OutputNoPermission, kDenied},
        FaultCase{"RenderOversizedSign", kRender, Fault::OversizedSign, "images are limited"},
        FaultCase{"VartableMissingFile", kVartable, Fault::MissingFile, kNoProject},
        FaultCase{"VartableFolder", kVartable, Fault::Folder, kNoProject},
        FaultCase{"VartableNoPermission", kVartable, Fault::NoPermission, kDenied},
        FaultCase{"VartableOutputFolderMissing", kVartable, Fault::OutputFolderMissing, qt_error_string(ENOENT)},
        FaultCase{"VartableOutputIsFolder", kVartable, Fault::OutputIsFolder, qt_error_string(EISDIR)},
        FaultCase{"VartableOutputNoPermission", kVartable, Fault::OutputNoPermission, kDenied},
        FaultCase{"VartableOutputDiskFull", kVartableOut, Fault::OutputDiskFull, qt_error_string(ENOSPC)},
        FaultCase{"DownloadFixedMissingFile", kFixed, Fault::MissingFile, kNoProject},
        FaultCase{"DownloadFixedFolder", kFixed, Fault::Folder, kNoProject},
        FaultCase{"DownloadFixedNoPermission", kFixed, Fault::NoPermission, kDenied},
        FaultCase{"DownloadFixedSilentCard", kFixed, Fault::SilentCard, kNoBoard},
        FaultCase{"DownloadFixedGarbageReply", kFixed, Fault::GarbageReply, kNoBoard},
        FaultCase{"DownloadFixedRefused", kFixed, Fault::RefusedConnection, kRefused},
        FaultCase{"DownloadFixedMissingDevice", kFixed, Fault::MissingDevice, kNoDevice},
        FaultCase{"DownloadVariablesMissingFile", kVariables, Fault::MissingFile, kNoProject},
        FaultCase{"DownloadVariablesFolder", kVariables, Fault::Folder, kNoProject},
        FaultCase{"DownloadVariablesNoPermission", kVariables, Fault::NoPermission, kDenied},
        FaultCase{"DownloadVariablesSilentCard", kVariables, Fault::SilentCard, "变量1" + kSilent},
        FaultCase{"DownloadVariablesRefused", kVariables, Fault::RefusedConnection, kRefused},
        FaultCase{"DownloadVariablesDeviceIsFolder", kVariables, Fault::DeviceIsFolder, kNoDevice},
        // A clock frame, like the variable download, takes any reply of three
        // bytes or more as the card's answer, so garbage is no failure there.
        FaultCase{"ClockSilentCard", kClock, Fault::SilentCard, kSilent},
        FaultCase{"ClockRefused", kClock, Fault::RefusedConnection, kRefused},
        FaultCase{"ClockMissingDevice", kClock, Fault::MissingDevice, kNoDevice + "/no/such/tty"},
        FaultCase{"ClockDeviceIsFolder", kClock, Fault::DeviceIsFolder, kNoDevice},
        FaultCase{"ClockDeviceNoPermission", kClock, Fault::DeviceNoPermission, kNoDevice},
        FaultCase{"SerialConfigReadSilentCard", kRead, Fault::SilentCard, kSilent},
        FaultCase{"SerialConfigReadGarbageReply", kRead, Fault::GarbageReply,
                  "not a configuration reply: 00 13 37 42 99"},
        FaultCase{"SerialConfigReadRefused", kRead, Fault::RefusedConnection, kRefused},
        FaultCase{"SerialConfigReadMissingDevice", kRead, Fault::MissingDevice, kNoDevice},
        FaultCase{"SerialConfigReadDeviceNoPermission", kRead, Fault::DeviceNoPermission, kNoDevice},
        FaultCase{"SerialConfigWriteSilentCard", kWrite, Fault::SilentCard, "保存失败"},
        FaultCase{"SerialConfigWriteGarbageReply", kWrite, Fault::GarbageReply, "保存失败"},
        FaultCase{"SerialConfigWriteRefused", kWrite, Fault::RefusedConnection, kRefused},
        FaultCase{"SerialConfigWriteDeviceIsFolder", kWrite, Fault::DeviceIsFolder, kNoDevice}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
