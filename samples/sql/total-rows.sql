-- Rows of the bank folder's Total.mdb. Bank QS01 is listed but its file is not there.

INSERT INTO Tbl_Subject (C_DataCode, C_DataName, C_DataDescription) VALUES
    ('JC01', 'JC01.mdb', '计算机基础知识'),
    ('CZ01', 'CZ01.mdb', '上机操作'),
    ('QS01', 'QS01.mdb', '缺失的题库');

INSERT INTO tbl_totalinfo (C_DataCode, C_DataName) VALUES
    ('JC01', 'JC01.mdb'),
    ('CZ01', 'CZ01.mdb');
