#pragma once
// The fixed choice lists of the property grid: the item texts are shown, the
// index is stored.
#include <QStringList>

namespace choice {

const QStringList& ListJS();  // colour type: 单基色, 双基色
const QStringList& ListYS();  // colour: 红色, 绿色, 黄色
const QStringList& listzt();  // font faces
const QStringList& listzh();  // character cell sizes

}  // namespace choice
