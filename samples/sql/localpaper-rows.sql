-- Rows of LocalPaper.mdb: banks JC01 and CZ01 of subject 1 and JC03 of subject 3. Question 1101001
-- is in both JC01 and JC03, with different texts and options.

INSERT INTO Tbl_Subject (C_DataCode, C_DataName, C_DataDescription, SubjectCode) VALUES
    ('JC01', 'JC01.mdb', '计算机基础知识', 1),
    ('CZ01', 'CZ01.mdb', '上机操作', 1),
    ('JC03', 'JC03.mdb', '二级公共基础知识', 3);

INSERT INTO Tbl_Information (C_TblCode, C_Tblname) VALUES
    ('01', 'TBL_CHOICE'),
    ('02', 'TBL_CHOICES'),
    ('03', 'TBL_YESNO'),
    ('04', 'TBL_FILL'),
    ('05', 'TBL_DISSERTATION'),
    ('06', 'TBL_OPERATION');

INSERT INTO TBL_CHOICE (C_RecNo, M_Title, C_Answer, C_DataCode, SubjectCode) VALUES
    ('1101001', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''bc\''c6\''cb\''e3\''bb\''fa\''d6\''d0\''b4\''e6\''b4\''a2\''ca\''fd\''be\''dd\''b5\''c4\''d7\''ee\''d0\''a1\''b5\''a5\''ce\''bb\''ca\''c7(  )\''a1\''a3\par
}', '1', 'JC01', 1),
    ('1101002', '{\rtf1\ansi\deff0{\fonttbl{\f0\fnil \u23435?\u20307?;}}\uc1\pard\f0\fs21 \u19990?\u30028?\u19978?\u31532?\u19968?\u21488?\u30005?\u23376?\u-29791?\u31639?\u26426?\u-29730?\u29983?\u20110?(  )\u24180?\u12290?\par
}', '2', 'JC01', 1),
    ('2101001', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 Windows\''d6\''d0\''a3\''ac\''bc\''f4\''cc\''f9\''b0\''e5\''ca\''c7(  )\''d6\''d0\''b5\''c4\''d2\''bb\''bf\''e9\''c7\''f8\''d3\''f2\''a1\''a3\par
}', '2', 'CZ01', 1),
    ('1101001', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''cf\''c2\''c1\''d0\''d3\''ef\''d1\''d4\''d6\''d0\''a3\''ac\''ca\''f4\''d3\''da\''b8\''df\''bc\''b6\''d3\''ef\''d1\''d4\''b5\''c4\''ca\''c7(  )\''a1\''a3\par
}', '8', 'JC03', 3);

INSERT INTO TBL_CHOICES (C_RecNo, M_Title, C_Answer, C_DataCode, SubjectCode) VALUES
    ('1102001', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''cf\''c2\''c1\''d0\''c9\''e8\''b1\''b8\''d6\''d0\''a3\''ac\''ca\''f4\''d3\''da\''ca\''e4\''c8\''eb\''c9\''e8\''b1\''b8\''b5\''c4\''d3\''d0(  )\''a1\''a3\par
}', '11', 'JC01', 1);

INSERT INTO TBL_YESNO (C_RecNo, M_Title, C_Answer, C_DataCode, SubjectCode) VALUES
    ('1103001', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 CPU\''ca\''c7\''bc\''c6\''cb\''e3\''bb\''fa\''b5\''c4\''ba\''cb\''d0\''c4\''b2\''bf\''bc\''fe\''a1\''a3\par
}', 'True', 'JC01', 1);

INSERT INTO TBL_FILL (C_RecNo, M_Title, C_Answer, C_DataCode, SubjectCode) VALUES
    ('1104001', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''bc\''c6\''cb\''e3\''bb\''fa\''b5\''c4\''ce\''e5\''b4\''f3\''b2\''bf\''bc\''fe\''ca\''c7\''d4\''cb\''cb\''e3\''c6\''f7\''a1\''a2\''bf\''d8\''d6\''c6\''c6\''f7\''a1\''a2\''b4\''e6\''b4\''a2\''c6\''f7\''a1\''a2\''ca\''e4\''c8\''eb\''c9\''e8\''b1\''b8\''ba\''cd____\''a1\''a3\par
}', '输出设备', 'JC01', 1);

INSERT INTO TBL_DISSERTATION (C_RecNo, M_Title, C_Answer, C_DataCode, SubjectCode) VALUES
    ('1105001', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''bc\''f2\''ca\''f6\''bc\''c6\''cb\''e3\''bb\''fa\''b2\''a1\''b6\''be\''b5\''c4\''d6\''f7\''d2\''aa\''cc\''d8\''b5\''e3\''a1\''a3\par
}', '传染性、破坏性、隐蔽性和潜伏性。', 'JC01', 1);

INSERT INTO TBL_OPERATION (C_RecNo, M_Title, M_Answer, O_RudeCont, O_AimCont, C_DataCode, SubjectCode) VALUES
    ('2106001', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''d4\''da\''bf\''bc\''c9\''fa\''ce\''c4\''bc\''fe\''bc\''d0[%user%]\''cf\''c2\''d0\''c2\''bd\''a8\''ce\''c4\''bc\''fe\''bc\''d0EXAM\''a3\''ac\''b2\''a2\''bd\''ab\''ce\''c4\''bc\''feTEST.TXT\''b8\''b4\''d6\''c6\''b5\''bd\''c6\''e4\''d6\''d0\''a1\''a3\par
}', '1. 新建文件夹EXAM
2. 复制TEST.TXT到EXAM', X'504B0304140000000800726573756C742D32313036303031', X'504B030461696D2D32313036303031', 'CZ01', 1),
    ('2106002', '{\rtf1\ansi\deff0{\fonttbl{\f0\fnil \u23435?\u20307?;}}\uc1\pard\f0\fs21 \u25171?\u24320?\u-32765?\u29983?\u25991?\u20214?\u22841?[%user%]\u19979?\u30340?\u25991?\u26723?WORD1.DOC\u-244?\u23558?\u26631?\u-26472?\u-29762?\u32622?\u20026?\u-24879?\u20307?\u12289?\u19977?\u21495?\u12290?\par
}', '1. 选中标题
2. 设置字体为黑体、字号为三号', NULL, X'61696D2D32313036303032', 'CZ01', 1);

INSERT INTO Tbl_ChoiceVice (C_RecNo, C_ChoiceAnswer, M_answercont, C_DataCode, SubjectCode) VALUES
    ('1101001', 'C', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''d7\''d6(Word)\par
}', 'JC01', 1),
    ('1101001', 'A', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''ce\''bb(bit)\par
}', 'JC01', 1),
    ('1101001', 'D', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''cb\''ab\''d7\''d6\par
}', 'JC01', 1),
    ('1101001', 'B', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''d7\''d6\''bd\''da(Byte)\par
}', 'JC01', 1),
    ('1101002', 'B', '{\rtf1\ansi\deff0{\fonttbl{\f0\fnil \u23435?\u20307?;}}\uc1\pard\f0\fs21 1946\par
}', 'JC01', 1),
    ('1101002', 'A', '{\rtf1\ansi\deff0{\fonttbl{\f0\fnil \u23435?\u20307?;}}\uc1\pard\f0\fs21 1943\par
}', 'JC01', 1),
    ('1101002', 'D', '{\rtf1\ansi\deff0{\fonttbl{\f0\fnil \u23435?\u20307?;}}\uc1\pard\f0\fs21 1950\par
}', 'JC01', 1),
    ('1101002', 'C', '{\rtf1\ansi\deff0{\fonttbl{\f0\fnil \u23435?\u20307?;}}\uc1\pard\f0\fs21 1949\par
}', 'JC01', 1),
    ('1102001', 'D', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''c9\''a8\''c3\''e8\''d2\''c7\par
}', 'JC01', 1),
    ('1102001', 'C', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''cf\''d4\''ca\''be\''c6\''f7\par
}', 'JC01', 1),
    ('1102001', 'B', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''ca\''f3\''b1\''ea\par
}', 'JC01', 1),
    ('1102001', 'A', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''bc\''fc\''c5\''cc\par
}', 'JC01', 1),
    ('2101001', 'A', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''d3\''b2\''c5\''cc\par
}', 'CZ01', 1),
    ('2101001', 'B', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''c4\''da\''b4\''e6\par
}', 'CZ01', 1),
    ('2101001', 'C', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''c8\''ed\''c5\''cc\par
}', 'CZ01', 1),
    ('2101001', 'D', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''b9\''e2\''c5\''cc\par
}', 'CZ01', 1),
    ('1101001', 'D', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 C\''d3\''ef\''d1\''d4\par
}', 'JC03', 3),
    ('1101001', 'A', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''bb\''fa\''c6\''f7\''d3\''ef\''d1\''d4\par
}', 'JC03', 3),
    ('1101001', 'C', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''bb\''e3\''b1\''e0\''d3\''ef\''d1\''d4\par
}', 'JC03', 3);
