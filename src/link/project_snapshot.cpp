#include "link/project_snapshot.h"

ProjectSnapshot::ProjectSnapshot(const DownloadProject& p) : project_(p) {
  records_.reserve(p.materials.size());
  project_.materials.clear();
  for (const Tobj* m : p.materials) {
    if (!m) continue;
    // The record only: the canvas's box and image stay the window's.
    records_.push_back(recordCopy(*m));
  }
  for (const Tobj& m : records_) project_.materials.push_back(&m);
}
