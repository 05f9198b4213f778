-- Rows of Client.mdb that the library only reads: users, subjects, question types and the
-- knowledge-point table.

INSERT INTO Tbl_SetUser (UserID, 姓名, 考号) VALUES
    (1, '张三', '2011010001'),
    (2, '李四', '2011010002');

INSERT INTO Tbl_SubjectBrief (SubjectCode, ExameBrief, StudentKnow, Description) VALUES
    (1, '一级计算机基础及MS Office应用', '掌握计算机基础知识，熟练使用Windows、Word和Excel。', '全国计算机等级考试一级'),
    (3, '二级Visual Basic语言程序设计', '掌握Visual Basic的基本语法和程序调试。', '全国计算机等级考试二级VB'),
    (5, '二级C语言程序设计', NULL, '全国计算机等级考试二级C');

INSERT INTO Tbl_QuestionType (I_TypeID, C_TestStyle, C_Startexe, SubjectCode) VALUES
    (1, '单选题', NULL, '1'),
    (11, '多选题', NULL, '1'),
    (26, '填空题', NULL, '1'),
    (27, '是非题', NULL, '1'),
    (28, '论述题', NULL, '1'),
    (1, '单选题', NULL, '3'),
    (11, '多选题', NULL, '3'),
    (26, '填空题', NULL, '3'),
    (27, '是非题', NULL, '3'),
    (28, '论述题', NULL, '3'),
    (1, '单选题', NULL, '5'),
    (11, '多选题', NULL, '5'),
    (26, '填空题', NULL, '5'),
    (27, '是非题', NULL, '5'),
    (28, '论述题', NULL, '5'),
    (41, 'Windows操作', 'WinOper.exe', '1'),
    (42, '文字处理', 'WordOper.exe', '1'),
    (43, '程序调试', 'VbDebug.exe', '3'),
    (44, '程序设计', NULL, '5');

INSERT INTO knowcount (id, 知识点, 单选, 填空) VALUES
    (1, '计算机基础知识', 12, 3),
    (2, 'Windows操作系统', 8, 2),
    (3, 'Word文字处理', 6, 4),
    (4, 'Excel电子表格', 5, 1),
    (5, '因特网基础与简单应用', 4, 2);
