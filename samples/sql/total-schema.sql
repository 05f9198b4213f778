-- Total.mdb, the index of a bank folder: one row per bank in Tbl_Subject (its file and display
-- name) and in tbl_totalinfo (its file, for the analysis lookup).

CREATE TABLE Tbl_Subject (
    C_DataCode        TEXT COLLATE NOCASE,
    C_DataName        TEXT COLLATE NOCASE,
    C_DataDescription TEXT COLLATE NOCASE
);
CREATE INDEX Tbl_Subject_DataCode ON Tbl_Subject (C_DataCode);

CREATE TABLE tbl_totalinfo (
    C_DataCode TEXT COLLATE NOCASE,
    C_DataName TEXT COLLATE NOCASE
);
CREATE INDEX tbl_totalinfo_DataCode ON tbl_totalinfo (C_DataCode);
