#pragma once
// Printing the document on the entry page: the template choice, the
// preview (button BitBtn3 "打印预览") and the print after saving (hidden
// button `prt`). The entry page's handlers wrap these in runAction:
//
//   void TFormmain::BitBtn3Click() {
//       EntryPageBoxes boxes = readBoxes();          // Edit1 ... sb1
//       RunAction([&] { PreviewEntryDocument(boxes, qsplsb, rmkdst, this); });
//       writeBackBoxes(boxes);                       // Edit52, Edit8, Edit9, Edit10
//       reshow the work-line grid (qsplsb was reopened)
//   }
//   void TFormmain::prtClick() {
//       EntryPageBoxes boxes = readBoxes();
//       RunAction([&] { PrintEntryDocument(boxes, qsplsb, rmkdst, this); });
//   }
//
// Both throw: SilentAbort (Abort()) when a check or question stops them (the
// check has shown its message), ConvertError and DbError for what runAction
// shows.
#include "documents/documentstaging.h"
#include "printing/reportdata.h"

#include <QString>

class Query;
class ReportEngine;
class QWidget;

// The template file of a document, relative to the program folder:
//   stra2 "2" (half sheet 241 × 140 mm): report/sdg.rmf (outbound, strdykh
//     "是"), report/sdgk.rmf (outbound, otherwise), report/sdgr.rmf and
//     report/sdgrk.rmf (inbound);
//   stra2 "3" (third sheet 241 × 93 mm): report/sdg3.rmf, report/sdg3k.rmf,
//     report/sdgr3.rmf, report/sdgr3k.rmf;
//   any other value (A4): report/sdg4.rmf (outbound), report/sdgr4.rmf
//     (inbound), whatever strdykh holds.
// The comparisons are exact.
QString ChooseDocumentTemplate(const QString &stra2, bool outbound, const QString &strdykh);
// The full path of the template for the current settings (Global's stra2
// and strdykh) and the kind: the program folder + ChooseDocumentTemplate.
QString DocumentTemplatePath(bool outbound);

// Makes a report component print documents: the header rows of one document
// number are one slip (its row numbers run on over its pages, and the weights
// cut short in its cells follow its last page, each line named by its goods
// and colour), and its designer offers the staging columns with what they
// hold (DocumentStagingFields).
void UseDocumentLayout(ReportEngine &engine);
// The staging columns as the designer offers them: the header rows' (tb_khb)
// and the lines' (tb_mxb), each with what the printing fills it with, and the
// sums of a header row's lines.
ReportFields DocumentStagingFields();

// The message shown when a template is missing.
inline constexpr const char *kTemplateNotFound = "报表模板没有找到！";
// Why the template at `path` could not be loaded (`reason` from the
// engine's LastError): "报表模板没有找到！" when there is no such file, else
// "报表模板“sdg.rmf”已损坏，不能使用：" and the reason in Chinese.
QString TemplateLoadMessage(const QString &path, const QString &reason);
// Loads the template into the engine; when it is missing or damaged, shows
// TemplateLoadMessage and stops (Abort), leaving the engine's template as
// it was.
void LoadTemplateOrStop(ReportEngine &engine, const QString &path);

// Preview (BitBtn3Click). In order:
//  1. paidNow empty -> "0" (written into `boxes`: the page shows it);
//  2. date, number, party empty -> "日期不能为空！", "单据号不能为空！",
//     "客户名称不能为空！" and stop;
//  3. price, weight, amount empty -> "0" (written into `boxes`);
//  4. paid now converts to 0 -> question "已付款金额为0,确认要打印吗？", No stops;
//  5. question "您选择的是出库单，确认要打印吗？" / "您选择的是入库单，确认要打印吗？",
//     No stops;
//  6. writes handler, salesperson, party, phone, address, date, manual
//     number and number onto every work line and reopens the page's work lines
//     `qsplsb`;
//  7. page keys of the work lines (stops silently when there are none);
//  8. FillDocumentStaging;
//  9. chooses and loads the template (TemplateLoadMessage and stop when it
//     is missing or damaged), builds the pages and opens the preview window.
void PreviewEntryDocument(EntryPageBoxes &boxes, Query &qsplsb, ReportEngine &engine, QWidget *parent = nullptr);

// Print after saving (prtClick), run by the save when print-after-save is on
// (the save has checked the boxes and written them onto the work lines):
// page keys, FillDocumentStaging, template choice and load, then the print
// dialog. No check and no question of its own. A missing or damaged template
// prints nothing and throws AppError with TemplateLoadMessage; the save that
// ran it reports it as a print error and goes on to a new document.
void PrintEntryDocument(const EntryPageBoxes &boxes, Query &qsplsb, ReportEngine &engine, QWidget *parent = nullptr);

// The entry page's "报表设计" (BitBtn31Click): chooses the template as the
// preview does (paper setting, document kind, arrears setting), loads it
// into the report component and opens the designer; no check, no page keys,
// no fill of the staging tables. A missing template leaves the component's
// template in place (the designer then shows that one, or the empty report
// whose "另存为" offers the chosen name); a template that exists but cannot
// be read is reported first.
void OpenDocumentTemplateDesigner(ReportEngine &rmkdst, bool outbound, QWidget *parent = nullptr);
