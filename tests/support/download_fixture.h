/*
 * A fixture on top of ScriptedCardTest that gives the test a 128 by 64 DownloadProject to fill
 * with add() and reads back the operator's calls as "text|caption" strings. The fixture owns the
 * materials in owned, while project.materials holds only raw pointers to them, so neither the
 * project nor those pointers may outlive the fixture.
 */
#pragma once
// A project held by the test and a controller card behind a scripted link,
// for the two downloads.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

#include "base/gbk.h"
#include "link/download_project.h"
#include "link/tpicform.h"
#include "support/scripted_card.h"

class DownloadTest : public ScriptedCardTest {
 protected:
  void SetUp() override {
    ScriptedCardTest::SetUp();
    project.signWidth = 128;
    project.signHeight = 64;
  }

  // The name is stored as GBK bytes. The returned reference stays valid as owned grows, because
  // each Tobj sits behind its own unique_ptr.
  Tobj& add(const char* name, int page, int x, int y, int w, int h, const QByteArray& code,
            const QByteArray& content = {}) {
    auto m = std::make_unique<Tobj>();
    m->name = gbk::encode(QString::fromUtf8(name));
    m->page = page;
    m->x = x;
    m->y = y;
    m->width = w;
    m->height = h;
    m->code = code;
    m->content = content;
    owned.push_back(std::move(m));
    project.materials.push_back(owned.back().get());
    return *owned.back();
  }

  // The progress calls as "text|percent".
  QStringList progress() const {
    QStringList out;
    for (const auto& c : op.calls)
      if (c.kind == "progress") out << c.text + "|" + c.caption;
    return out;
  }
  // Only the "message" calls, each as "text|caption".
  QStringList messages() const {
    QStringList out;
    for (const auto& c : op.messages()) out << c.text + "|" + c.caption;
    return out;
  }

  std::vector<std::unique_ptr<Tobj>> owned;
  DownloadProject project;
};
