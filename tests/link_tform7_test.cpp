// The RS485 settings dialog hands its fields to the save and closes unless
// the link did not open.
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "ui/tform7.h"

namespace {

// Holds the three values the dialog passes to its save callback; the -1 defaults show that the
// save never ran.
struct Saved {
  QString id;
  int baud = -1, parity = -1;
};

TEST(LinkTForm7, ShowsTheCardsValuesAndSavesThem) {
  Saved saved;
  TForm7 form([&](const QString& id, int baud, int parity) {
    saved = {id, baud, parity};
    return SaveOutcome::Saved;
  });
  EXPECT_EQ(form.windowTitle(), QStringLiteral("控制卡配置"));
  EXPECT_EQ(form.id->text(), "1");
  EXPECT_EQ(form.jyw->count(), 5);
  // The values arrive as {id, baud index, parity index}: here baud index 4 shows as "1200" and
  // parity index 2 selects the fourth of the five parity entries' text checked below.
  form.load({44, 4, 2});
  EXPECT_EQ(form.btl->currentText(), "1200");
  EXPECT_EQ(form.jyw->currentText(), QStringLiteral("偶校验"));
  form.show();
  form.Button1Click();
  EXPECT_EQ(saved.id, "44");
  EXPECT_EQ(saved.baud, 4);
  EXPECT_EQ(saved.parity, 2);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(form.isVisible());
}

TEST(LinkTForm7, StaysOpenWhenTheLinkDoesNotOpen) {
  // Only NotOpened keeps the dialog on screen; Failed closes it the same way a successful save
  // does.
  for (SaveOutcome outcome : {SaveOutcome::NotOpened, SaveOutcome::Failed}) {
    TForm7 form([&](const QString&, int, int) { return outcome; });
    form.show();
    form.Button1Click();
    EXPECT_EQ(form.isVisible(), outcome == SaveOutcome::NotOpened);
  }
}

}  // namespace
