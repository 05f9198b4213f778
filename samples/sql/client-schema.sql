-- Client.mdb: practices, their per-question results, notes, users, subjects, question types and
-- the knowledge-point table. Columns carry Jet types (the layer reads the first word; a second
-- word sets SQLite's storage: SINGLE REAL keeps scores as real numbers, MEMO TEXT keeps long text
-- as text); text is compared without regard to case; CHECKs keep each number, date and Yes/No
-- column to its type, so a statement that puts text into one fails instead of storing it.

CREATE TABLE TrainInfo (
    TrainID     INTEGER PRIMARY KEY AUTOINCREMENT,
    UserId      LONG     CHECK (typeof(UserId) IN ('integer', 'null')),
    SubjectCode LONG     CHECK (typeof(SubjectCode) IN ('integer', 'null')),
    StartDate   DATETIME CHECK (StartDate IS NULL OR StartDate GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
    EndDate     DATETIME CHECK (EndDate IS NULL OR EndDate GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
    UseTime     LONG     CHECK (typeof(UseTime) IN ('integer', 'null')),
    TheoryNo    LONG     CHECK (typeof(TheoryNo) IN ('integer', 'null')),
    OperationNo LONG     CHECK (typeof(OperationNo) IN ('integer', 'null')),
    Score       SINGLE REAL CHECK (typeof(Score) IN ('integer', 'real', 'null')),
    AnswerScore SINGLE REAL CHECK (typeof(AnswerScore) IN ('integer', 'real', 'null'))
);
CREATE INDEX TrainInfo_User ON TrainInfo (UserId, SubjectCode);

CREATE TABLE TrainResult (
    TrainID       LONG      CHECK (typeof(TrainID) IN ('integer', 'null')),
    QuestionType  LONG      CHECK (typeof(QuestionType) IN ('integer', 'null')),
    DataCode      TEXT      COLLATE NOCASE,
    QuestionRecNo TEXT      COLLATE NOCASE,
    QuestionNo    LONG      CHECK (typeof(QuestionNo) IN ('integer', 'null')),
    QuestionScore SINGLE REAL CHECK (typeof(QuestionScore) IN ('integer', 'real', 'null')),
    AnswerScore   SINGLE REAL CHECK (typeof(AnswerScore) IN ('integer', 'real', 'null')),
    Answer        MEMO TEXT COLLATE NOCASE,
    StudentAnswer MEMO TEXT COLLATE NOCASE,
    ErrInfo       MEMO TEXT COLLATE NOCASE,
    ErrInfoXml    MEMO TEXT COLLATE NOCASE,
    Distin        LONG      CHECK (typeof(Distin) IN ('integer', 'null')),
    Difficult     LONG      CHECK (typeof(Difficult) IN ('integer', 'null'))
);
CREATE INDEX TrainResult_Question ON TrainResult (TrainID, DataCode, QuestionRecNo);

CREATE TABLE Notes (
    NoteId        INTEGER PRIMARY KEY AUTOINCREMENT,
    DataCode      TEXT      COLLATE NOCASE,
    QuestionRecNo TEXT      COLLATE NOCASE,
    Name          TEXT      COLLATE NOCASE,
    Content       MEMO TEXT COLLATE NOCASE,
    CreateUserID  LONG      CHECK (typeof(CreateUserID) IN ('integer', 'null')),
    CreateDate    DATETIME  CHECK (CreateDate IS NULL OR CreateDate GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
    ViewTimes     LONG      DEFAULT 0 CHECK (typeof(ViewTimes) IN ('integer', 'null')),
    IsShared      YESNO     DEFAULT 0 CHECK (typeof(IsShared) IN ('integer', 'null')),
    SubjectCode   LONG      CHECK (typeof(SubjectCode) IN ('integer', 'null')),
    boolkz        YESNO     DEFAULT 0 CHECK (typeof(boolkz) IN ('integer', 'null'))
);
CREATE INDEX Notes_DataCode ON Notes (DataCode, QuestionRecNo);

CREATE TABLE Tbl_SetUser (
    UserID LONG PRIMARY KEY CHECK (typeof(UserID) = 'integer'),
    姓名   TEXT COLLATE NOCASE,
    考号   TEXT COLLATE NOCASE
);

CREATE TABLE Tbl_SubjectBrief (
    SubjectCode LONG PRIMARY KEY CHECK (typeof(SubjectCode) = 'integer'),
    ExameBrief  TEXT      COLLATE NOCASE,
    StudentKnow MEMO TEXT COLLATE NOCASE,
    Description MEMO TEXT COLLATE NOCASE
);

CREATE TABLE Tbl_QuestionType (
    I_TypeID    LONG CHECK (typeof(I_TypeID) IN ('integer', 'null')),
    C_TestStyle TEXT COLLATE NOCASE,
    C_Startexe  TEXT COLLATE NOCASE,
    SubjectCode TEXT COLLATE NOCASE
);
CREATE INDEX Tbl_QuestionType_Type ON Tbl_QuestionType (I_TypeID);

CREATE TABLE knowcount (
    id     LONG PRIMARY KEY CHECK (typeof(id) = 'integer'),
    知识点 TEXT COLLATE NOCASE,
    单选   LONG CHECK (typeof(单选) IN ('integer', 'null')),
    填空   LONG CHECK (typeof(填空) IN ('integer', 'null'))
);
