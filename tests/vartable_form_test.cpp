// The variable table window lists the rows and exports with its current column widths.
#include <gtest/gtest.h>

#include <QFile>
#include <QHeaderView>
#include <QTableWidget>
#include <QTemporaryDir>

#include "base/gbk.h"
#include "support/scripted_operator.h"
#include "ui/tform8.h"

TEST(VariableTableForm, ListsAndExportsWithTheCurrentWidths) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  std::vector<Tobj> materials(2);
  materials[0].name = gbk::encode(QStringLiteral("字符变量1"));
  materials[0].code = "61010064000A";
  materials[0].content = "ABC";
  materials[1].name = gbk::encode(QStringLiteral("动态边框1"));
  materials[1].code = "921000001";

  ScriptedOperator op;
  const QString folder = dir.path() + "/";
  // The form gets the operator for its dialogs, the default folder, and a callback that returns
  // pointers into materials. Those pointers stay valid only while materials is not resized.
  TForm8 form(op, folder, [&] {
    std::vector<const Tobj*> out;
    for (const Tobj& m : materials) out.push_back(&m);
    return out;
  });
  EXPECT_EQ(form.windowTitle(), QStringLiteral("变量表"));
  EXPECT_EQ(form.size(), QSize(744, 747));
  form.FormShow();
  QTableWidget* list = form.list();
  ASSERT_EQ(list->rowCount(), 2);
  // The border row comes first although the border is the second material, so rows follow the
  // table's pass order and not the material order.
  EXPECT_EQ(list->item(0, 3)->text(), QStringLiteral("动态边框1"));
  // The string's code 61010064000A holds hex 0064 from its fifth character, which is shown with
  // its decimal value 100.
  EXPECT_EQ(list->item(1, 1)->text(), QStringLiteral("[ 0064 ]  100"));
  // These pixel widths become the export cells of 8, 16, 26, 16 and 36 bytes.
  EXPECT_EQ(form.columnWidths(), (QList<int>{36, 100, 180, 100, 260}));

  list->setColumnWidth(0, 80);  // a 14-byte cell
  op.files = {folder + "VarList1.txt"};
  // Button2Click exports with the widths the list has now and takes the save path from op.files.
  form.Button2Click();
  QFile file(folder + "VarList1.txt");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = file.readAll().split('\n');
  ASSERT_GE(lines.size(), 4);
  EXPECT_EQ(lines[2].size(), 14 + 16 + 26 + 16 + 36 + 1);  // with the CR
  // Row 1 is the border, with its number padded to 14 bytes. Its code 921000001 gives address hex
  // 0001, which is decimal 1.
  EXPECT_TRUE(lines[2].startsWith("1             [ 0001 ]  1"));
}
