-- LocalPaper.mdb, the local paper database of the networked edition: every bank in use in one
-- set of tables, whose rows carry the bank code and the subject. Tbl_Information is shared by
-- all banks and looked up by table code alone.

CREATE TABLE Tbl_Subject (
    C_DataCode        TEXT COLLATE NOCASE,
    C_DataName        TEXT COLLATE NOCASE,
    C_DataDescription TEXT COLLATE NOCASE,
    SubjectCode       LONG CHECK (typeof(SubjectCode) IN ('integer', 'null'))
);
CREATE INDEX Tbl_Subject_DataCode ON Tbl_Subject (C_DataCode, SubjectCode);

CREATE TABLE Tbl_Information (
    C_TblCode TEXT COLLATE NOCASE,
    C_Tblname TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX Tbl_Information_Code ON Tbl_Information (C_TblCode);

CREATE TABLE TBL_CHOICE (
    C_RecNo     TEXT      COLLATE NOCASE,
    M_Title     MEMO TEXT COLLATE NOCASE,
    C_Answer    TEXT      COLLATE NOCASE,
    C_DataCode  TEXT      COLLATE NOCASE,
    SubjectCode LONG      CHECK (typeof(SubjectCode) IN ('integer', 'null'))
);
CREATE INDEX TBL_CHOICE_RecNo ON TBL_CHOICE (C_RecNo, C_DataCode, SubjectCode);

CREATE TABLE TBL_CHOICES (
    C_RecNo     TEXT      COLLATE NOCASE,
    M_Title     MEMO TEXT COLLATE NOCASE,
    C_Answer    TEXT      COLLATE NOCASE,
    C_DataCode  TEXT      COLLATE NOCASE,
    SubjectCode LONG      CHECK (typeof(SubjectCode) IN ('integer', 'null'))
);
CREATE INDEX TBL_CHOICES_RecNo ON TBL_CHOICES (C_RecNo, C_DataCode, SubjectCode);

CREATE TABLE TBL_YESNO (
    C_RecNo     TEXT      COLLATE NOCASE,
    M_Title     MEMO TEXT COLLATE NOCASE,
    C_Answer    TEXT      COLLATE NOCASE,
    C_DataCode  TEXT      COLLATE NOCASE,
    SubjectCode LONG      CHECK (typeof(SubjectCode) IN ('integer', 'null'))
);
CREATE INDEX TBL_YESNO_RecNo ON TBL_YESNO (C_RecNo, C_DataCode, SubjectCode);

CREATE TABLE TBL_FILL (
    C_RecNo     TEXT      COLLATE NOCASE,
    M_Title     MEMO TEXT COLLATE NOCASE,
    C_Answer    TEXT      COLLATE NOCASE,
    C_DataCode  TEXT      COLLATE NOCASE,
    SubjectCode LONG      CHECK (typeof(SubjectCode) IN ('integer', 'null'))
);
CREATE INDEX TBL_FILL_RecNo ON TBL_FILL (C_RecNo, C_DataCode, SubjectCode);

CREATE TABLE TBL_DISSERTATION (
    C_RecNo     TEXT      COLLATE NOCASE,
    M_Title     MEMO TEXT COLLATE NOCASE,
    C_Answer    TEXT      COLLATE NOCASE,
    C_DataCode  TEXT      COLLATE NOCASE,
    SubjectCode LONG      CHECK (typeof(SubjectCode) IN ('integer', 'null'))
);
CREATE INDEX TBL_DISSERTATION_RecNo ON TBL_DISSERTATION (C_RecNo, C_DataCode, SubjectCode);

CREATE TABLE TBL_OPERATION (
    C_RecNo     TEXT       COLLATE NOCASE,
    M_Title     MEMO TEXT  COLLATE NOCASE,
    M_Answer    MEMO TEXT  COLLATE NOCASE,
    O_RudeCont  LONGBINARY,
    O_AimCont   LONGBINARY,
    C_DataCode  TEXT       COLLATE NOCASE,
    SubjectCode LONG       CHECK (typeof(SubjectCode) IN ('integer', 'null'))
);
CREATE INDEX TBL_OPERATION_RecNo ON TBL_OPERATION (C_RecNo, C_DataCode, SubjectCode);

CREATE TABLE Tbl_ChoiceVice (
    C_RecNo        TEXT      COLLATE NOCASE,
    C_ChoiceAnswer TEXT      COLLATE NOCASE,
    M_answercont   MEMO TEXT COLLATE NOCASE,
    C_DataCode     TEXT      COLLATE NOCASE,
    SubjectCode    LONG      CHECK (typeof(SubjectCode) IN ('integer', 'null'))
);
CREATE INDEX Tbl_ChoiceVice_RecNo ON Tbl_ChoiceVice (C_RecNo, C_DataCode, SubjectCode);
