#pragma once
// A download's project with the materials' records copied, for a download
// that runs on another thread while the window keeps and paints its own.
#include <vector>

#include "link/download_project.h"

class ProjectSnapshot {
 public:
  explicit ProjectSnapshot(const DownloadProject& p);
  ProjectSnapshot(const ProjectSnapshot&) = delete;
  ProjectSnapshot& operator=(const ProjectSnapshot&) = delete;

  const DownloadProject& project() const { return project_; }

 private:
  std::vector<Tobj> records_;
  DownloadProject project_;
};
