#pragma once
// The register map for the PLC side: one row per variable of the variable
// table, with the registers it reads, as UTF-8 CSV for a spreadsheet.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

struct Tobj;
class Operator;

namespace registermap {

// The header: 页, 变量名称, 类型, 软元件, 地址, 地址(十六进制), 读取, 格式, 选项数, 选项.
const QStringList& header();

// The rows for the materials in stacking order, in the variable table's order.
std::vector<QStringList> rows(const std::vector<const Tobj*>& materials);

// The file: a UTF-8 byte order mark (spreadsheets then read the Chinese texts
// right), the header and the rows, each line ended by CR LF.
QByteArray csvFile(const std::vector<const Tobj*>& materials);

// 导出寄存器表: asks for the file (program folder, "RegisterMap.csv" preset)
// and writes it; a write failure is shown to the operator. Returns whether a
// file was written.
bool exportMap(Operator& op, const QString& programFolder, const std::vector<const Tobj*>& materials);

}  // namespace registermap
