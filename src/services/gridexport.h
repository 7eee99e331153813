#pragma once
// Spreadsheet exports of the records a grid shows.
//
// ExportDBGridToXls writes an Excel 2.1 worksheet (services/xlswriter.h):
// the visible columns' titles in row 0 at each column's index in the grid
// (a hidden column leaves its sheet column empty), then one row per record,
// each cell typed by the declared kind of its field. It ends with
// "数据导出完毕！" and opens the file's folder (or names the folder in a
// message when nothing can open it).
//
// ExportGridViaExcel fills a new workbook as typed input would: the titles
// in the first row, the records from the second, the visible columns side by
// side without gaps; it saves the workbook and opens it in the desktop's
// spreadsheet program.
//
// Both throw AppError when the file cannot be created or written; the
// caller's runAction shows it.
class DBGrid;
class Query;
class Session;

// The records of the grid's query. Does nothing when the dataset is closed
// or empty, or when the operator cancels the file dialog; more records than
// a sheet holds are refused with a message before anything is written.
void ExportDBGridToXls(Query *dataset, DBGrid *grid);
// The same export for the pages that show the enhanced grid (one grid class
// here).
void ExportDBGridEhToXls(Query *dataset, DBGrid *grid);

// True when the workbook was saved, and also when the operator cancelled the
// file dialog; false when the operator declined (too many records, or an
// existing file not to be replaced).
bool ExportGridViaExcel(DBGrid *grid);

// The two ways a list leaves for a spreadsheet.
enum class ExportPath { Xls, ViaExcel };
// An export button of a list: the session operator's right "明细汇总及导出"
// first (else "您没有此权限！" and a silent stop), then nothing when the
// grid's list is closed or empty, else the export. Runs inside the caller's
// runAction.
void ExportListWithRight(const Session &session, DBGrid *grid, ExportPath path);
