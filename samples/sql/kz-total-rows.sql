-- Rows of the KZ set's total.mdb.

INSERT INTO Tbl_Subject (C_DataCode, C_DataName, C_DataDescription) VALUES
    ('JC01', 'JC01KZ.mdb', '计算机基础知识(扩展)');

INSERT INTO tbl_totalinfo (C_DataCode, C_DataName) VALUES
    ('JC01', 'JC01KZ.mdb');
