#include "link/project_snapshot.h"

ProjectSnapshot::ProjectSnapshot(const DownloadProject& p) : project_(p) {
  records_.reserve(p.materials.size());
  project_.materials.clear();
  for (const Tobj* m : p.materials) {
    if (!m) continue;
    // The record only: the canvas's box and image stay the window's.
    Tobj copy;
    copy.name = m->name;
    copy.page = m->page;
    copy.lock = m->lock;
    copy.x = m->x;
    copy.y = m->y;
    copy.width = m->width;
    copy.height = m->height;
    copy.code = m->code;
    copy.content = m->content;
    copy.rowCount = m->rowCount;
    records_.push_back(std::move(copy));
  }
  for (const Tobj& m : records_) project_.materials.push_back(&m);
}
