-- Tbl_Information of every bank file: table codes 01 to 06 name the six question tables,
-- 08 names TBL_FILL in small letters and 09 a table the library does not know.

INSERT INTO Tbl_Information (C_TblCode, C_Tblname) VALUES
    ('01', 'TBL_CHOICE'),
    ('02', 'TBL_CHOICES'),
    ('03', 'TBL_YESNO'),
    ('04', 'TBL_FILL'),
    ('05', 'TBL_DISSERTATION'),
    ('06', 'TBL_OPERATION'),
    ('08', 'tbl_fill'),
    ('09', 'TBL_OTHER');
