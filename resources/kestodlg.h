// Identifiers of the menu commands, dialogs and controls of Kesto's resources.
#pragma once

// Menu bar and commands. The tool commands double as the scan operation codes and as the
// extended-help panels of the tool dialogs.
#define IDM_FILE 110
#define IDM_TEXTSEARCH 111
#define IDM_FILESEARCH 112
#define IDM_DELETEFILES 113
#define IDM_ATTRIBUTES 114
#define IDM_DISK 120
#define IDM_STATISTICS 121
#define IDM_DELETETREE 122
#define IDM_HELP 140
#define IDM_HELPFORHELP 141
#define IDM_EXTENDEDHELP 142
#define IDM_KEYSHELP 143
#define IDM_HELPINDEX 144
#define IDM_ABOUT 145

// Dialogs.
#define IDD_ABOUT 100
#define IDD_FILESEARCHPREFS 200
#define IDD_FILEDELETEPREFS 201
#define IDD_TREEDELETEPREFS 202
#define IDD_TEXTSEARCHPREFS 203
#define IDD_FILEATTRPREFS 204
#define IDD_FILESEARCH 2000
#define IDD_TEXTSEARCH 3000
#define IDD_FILEDELETE 4000
#define IDD_FILEDELETECONFIRM 4100
#define IDD_DIRDELETECONFIRM 4101
#define IDD_DELETEFAILED 4200
#define IDD_ATTRFAILED 4202
#define IDD_TREEDELETE 4300
#define IDD_DISKSTATS 4400
#define IDD_FILEATTR 4500

// Push buttons shared by the dialogs.
#define IDC_CANCEL 1002
#define IDC_OK 1003
#define IDC_PRINT 1005
#define IDC_EXIT 1006
#define IDC_OPTIONS 1007
#define IDC_DELETE 1008
#define IDC_EXCLUDE 1009
#define IDC_HELP 1010
#define IDC_VIEW 1011
#define IDC_CHANGE 1012

// Fields of the tool dialogs.
#define IDC_FOUNDCOUNT 2002
#define IDC_SEARCHING 2003
#define IDC_LIST 2004
#define IDC_FILESPEC 2005
#define IDC_DRIVEPATH 2006
#define IDC_PATTERN 3001

// Search scope radio buttons: their ids are the scope values kept in the settings.
#define IDC_SCOPE_CURDIR 210
#define IDC_SCOPE_CHILDREN 211
#define IDC_SCOPE_DRIVE 212
#define IDC_SCOPE_ALLDISKS 213
#define IDC_SCOPE_FLOPPYA 214
#define IDC_SCOPE_FLOPPYB 215

// Option check boxes.
#define IDC_CASESENSITIVE 220
#define IDC_READONLYFILES 221
#define IDC_HIDDENFILES 222
#define IDC_SYSTEMFILES 223
#define IDC_CONFIRMDELETE 224

// Attribute radio buttons: Set, Clear and Ignore for hidden, read-only, system and archive.
#define IDC_HIDDEN_SET 301
#define IDC_READONLY_SET 302
#define IDC_SYSTEM_SET 303
#define IDC_ARCHIVE_SET 304
#define IDC_HIDDEN_CLEAR 311
#define IDC_READONLY_CLEAR 312
#define IDC_SYSTEM_CLEAR 313
#define IDC_ARCHIVE_CLEAR 314
#define IDC_HIDDEN_IGNORE 321
#define IDC_READONLY_IGNORE 322
#define IDC_SYSTEM_IGNORE 323
#define IDC_ARCHIVE_IGNORE 324

// The name that could not be deleted or changed, in the two warning dialogs.
#define IDC_FAILEDNAME 4201

// Disk Statistics: the figures and the texts beside them (4405, 4410 and 4415 are unused).
#define IDC_DISKTOTAL 4401
#define IDC_DISKAVAIL 4402
#define IDC_DIRBYTES 4403
#define IDC_DIRFILES 4404
#define IDC_SUBDIRS 4406
#define IDC_SUBDIRBYTES 4407
#define IDC_SUBDIRFILES 4408
#define IDC_DISKINFO 4409
#define IDC_DISKTOTAL_TEXT 4411
#define IDC_DISKAVAIL_TEXT 4412
#define IDC_DIRBYTES_TEXT 4413
#define IDC_SUBDIRBYTES_TEXT 4414
#define IDC_DIRFILES_TEXT 4416
#define IDC_SUBDIRS_TEXT 4417
#define IDC_SUBDIRFILES_TEXT 4418
