/*
 * Stores the company texts and the entry options in the global settings object and writes the
 * settings file after each change.
 */
#include "master/companytexts.h"

#include "data/tglobal.h"

namespace {

// It returns a reference so that SetEntryOption can assign through it. PriceMemory breaks out of
// the switch to the strjydj return below.
QString &optionSetting(EntryOption option)
{
    switch (option) {
    case EntryOption::PrintAfterSave:
        return Global->strdyf;
    case EntryOption::StockCheck:
        return Global->str_kc;
    case EntryOption::PriceMemory:
        break;
    }
    return Global->strjydj;
}

} // namespace

void SaveCompanyTexts(const CompanyTexts &texts)
{
    Global->str_gsmc = texts.name;
    Global->str_gsdh = texts.phone;
    Global->str_gsdz = texts.address;
    Global->strws = QString::fromLatin1(kDecimalPlaces);
    Global->stryh_r = texts.bankLine;
    Global->strjlz_r = texts.copiesLegend;
    Global->SaveSettings();
}

bool OptionIsOn(EntryOption option)
{
    return optionSetting(option) == QLatin1String("Y");
}

void SetEntryOption(EntryOption option, bool on)
{
    optionSetting(option) = on ? QStringLiteral("Y") : QStringLiteral("N");
    Global->SaveSettings();
}
