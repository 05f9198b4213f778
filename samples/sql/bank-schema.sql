-- A bank file: Tbl_Information maps the table code (characters 3 and 4 of a question number) to
-- the question table; one table per kind of question; the options of choice questions in
-- Tbl_ChoiceVice; the analysis of each question in tbl_public. Question and option texts are RTF.

CREATE TABLE Tbl_Information (
    C_TblCode TEXT COLLATE NOCASE,
    C_Tblname TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX Tbl_Information_Code ON Tbl_Information (C_TblCode);

CREATE TABLE TBL_CHOICE (
    C_RecNo  TEXT      COLLATE NOCASE,
    M_Title  MEMO TEXT COLLATE NOCASE,
    C_Answer TEXT      COLLATE NOCASE
);
CREATE UNIQUE INDEX TBL_CHOICE_RecNo ON TBL_CHOICE (C_RecNo);

CREATE TABLE TBL_CHOICES (
    C_RecNo  TEXT      COLLATE NOCASE,
    M_Title  MEMO TEXT COLLATE NOCASE,
    C_Answer TEXT      COLLATE NOCASE
);
CREATE UNIQUE INDEX TBL_CHOICES_RecNo ON TBL_CHOICES (C_RecNo);

CREATE TABLE TBL_YESNO (
    C_RecNo  TEXT      COLLATE NOCASE,
    M_Title  MEMO TEXT COLLATE NOCASE,
    C_Answer TEXT      COLLATE NOCASE
);
CREATE UNIQUE INDEX TBL_YESNO_RecNo ON TBL_YESNO (C_RecNo);

CREATE TABLE TBL_FILL (
    C_RecNo  TEXT      COLLATE NOCASE,
    M_Title  MEMO TEXT COLLATE NOCASE,
    C_Answer TEXT      COLLATE NOCASE
);
CREATE UNIQUE INDEX TBL_FILL_RecNo ON TBL_FILL (C_RecNo);

CREATE TABLE TBL_DISSERTATION (
    C_RecNo  TEXT      COLLATE NOCASE,
    M_Title  MEMO TEXT COLLATE NOCASE,
    C_Answer TEXT      COLLATE NOCASE
);
CREATE UNIQUE INDEX TBL_DISSERTATION_RecNo ON TBL_DISSERTATION (C_RecNo);

CREATE TABLE TBL_OPERATION (
    C_RecNo    TEXT       COLLATE NOCASE,
    M_Title    MEMO TEXT  COLLATE NOCASE,
    M_Answer   MEMO TEXT  COLLATE NOCASE,
    O_RudeCont LONGBINARY,
    O_AimCont  LONGBINARY
);
CREATE UNIQUE INDEX TBL_OPERATION_RecNo ON TBL_OPERATION (C_RecNo);

-- A question table under a name the library does not know.
CREATE TABLE TBL_OTHER (
    C_RecNo  TEXT      COLLATE NOCASE,
    M_Title  MEMO TEXT COLLATE NOCASE,
    C_Answer TEXT      COLLATE NOCASE
);
CREATE UNIQUE INDEX TBL_OTHER_RecNo ON TBL_OTHER (C_RecNo);

CREATE TABLE Tbl_ChoiceVice (
    C_RecNo        TEXT      COLLATE NOCASE,
    C_ChoiceAnswer TEXT      COLLATE NOCASE,
    M_answercont   MEMO TEXT COLLATE NOCASE
);
CREATE INDEX Tbl_ChoiceVice_RecNo ON Tbl_ChoiceVice (C_RecNo, C_ChoiceAnswer);

CREATE TABLE tbl_public (
    C_Recno    TEXT      COLLATE NOCASE,
    M_Analysis MEMO TEXT COLLATE NOCASE
);
CREATE INDEX tbl_public_RecNo ON tbl_public (C_Recno);
