#pragma once
// File permissions that hold for root too. Root's capabilities override file
// modes, so a test that needs "permission denied" takes those capabilities
// away: from this thread for the test's own calls, from the bounding set of a
// child process for the programs it starts.
#include <QProcess>
#include <QString>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fileaccess {

inline constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

inline bool readCapabilities(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return syscall(SYS_capget, &header, data) == 0;
}

inline bool writeCapabilities(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return syscall(SYS_capset, &header, data) == 0;
}

// While it lives, file modes apply to this thread even when it runs as root.
class ModesApply {
 public:
  ModesApply() {
    if (!readCapabilities(saved_)) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    lowered[0].effective &= ~kOverrides;
    dropped_ = writeCapabilities(lowered);
  }
  ~ModesApply() {
    if (dropped_) writeCapabilities(saved_);
  }
  ModesApply(const ModesApply&) = delete;
  ModesApply& operator=(const ModesApply&) = delete;

 private:
  __user_cap_data_struct saved_[2]{};
  bool dropped_ = false;
};

// Whether a child process can be started without the overrides: always for
// other users, for root only when it may shrink the bounding set.
inline bool childModesCanApply() {
  if (geteuid() != 0) return true;
  __user_cap_data_struct data[2]{};
  return readCapabilities(data) && (data[0].effective & (1u << CAP_SETPCAP)) != 0;
}

// Starts the process's program with file modes in force, root or not.
inline void applyModesInChild(QProcess& process) {
  process.setChildProcessModifier([] {
    prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
    prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
  });
}

inline QString whyModesCannotApply() {
  return QStringLiteral("running as root without CAP_SETPCAP, so file modes cannot be made to apply "
                        "to a child process");
}

}  // namespace fileaccess
