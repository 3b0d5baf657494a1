#pragma once
// The maker's four support operations: a feature request form, the web site,
// the instructions, and the bug-report form (a top-level window of class
// "libBRDlg" titled "Send Bug Report" while it is open).
#include <windows.h>

#include <string>

namespace corvo::win32 {

void ShowFeatureRequestForm(HWND owner = nullptr);
void ShowMakerWebsite();
void ShowInstructions();
void ShowBugReportForm(const std::string& context, HWND owner);

// Where a sent report is kept: beside the program, one file per kind.
std::string ReportFilePath(const char* file_name);

}  // namespace corvo::win32
