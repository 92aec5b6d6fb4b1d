#pragma once

// The page of the HTML report up to its data, and the script that shows it: the data follow as
// `ROWS.push(...)` lines and `SUMMARY`, and the script starts once the page is read.
extern const char* const htmlReportHead;
