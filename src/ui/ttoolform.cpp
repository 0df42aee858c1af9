/*
 * A small tool window that stays on top and is not modal, holding the position locks. One tab
 * carries four buttons, each calling the editor's lockSelected or lockAll with 1 to lock or 0 to
 * unlock.
 */
#include "ui/ttoolform.h"

#include <QGridLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/editor.h"

TToolForm::TToolForm(Editor& editor, QWidget* parent) : QDialog(parent), editor_(editor) {
  setObjectName(QStringLiteral("ToolForm"));
  setWindowTitle(QStringLiteral("工具栏"));
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint);
  setModal(false);
  auto* tabs = new QTabWidget(this);
  auto* page = new QWidget(tabs);
  auto* grid = new QGridLayout(page);
  // The table gives each button its object name, caption and handler, so the buttons are built in
  // one loop.
  const struct { const char* name; const char* caption; void (TToolForm::*handler)(); } buttons[] = {
      {"Button5", "锁定当前", &TToolForm::Button5Click},
      {"Button6", "解锁当前", &TToolForm::Button6Click},
      {"Button3", "全部锁定", &TToolForm::Button3Click},
      {"Button4", "全部解锁", &TToolForm::Button4Click}};
  int i = 0;
  for (const auto& b : buttons) {
    auto* button = new QPushButton(QString::fromUtf8(b.caption), page);
    button->setObjectName(QString::fromUtf8(b.name));
    connect(button, &QPushButton::clicked, this, b.handler);
    // Two per row: Button5 and Button6 on the first row, Button3 and Button4 on the second.
    grid->addWidget(button, i / 2, i % 2);
    ++i;
  }
  tabs->addTab(page, QStringLiteral("位置锁定"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs);
}

// These act on the editor directly; the tool window keeps no state of its own.
void TToolForm::Button5Click() { editor_.lockSelected(1); }
void TToolForm::Button6Click() { editor_.lockSelected(0); }
void TToolForm::Button3Click() { editor_.lockAll(1); }
void TToolForm::Button4Click() { editor_.lockAll(0); }
