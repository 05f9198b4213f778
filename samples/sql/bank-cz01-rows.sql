-- Rows of the bank file CZ01.mdb (bank CZ01, on-computer operation questions).

INSERT INTO TBL_CHOICE (C_RecNo, M_Title, C_Answer) VALUES
    ('2101001', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 Windows\''d6\''d0\''a3\''ac\''bc\''f4\''cc\''f9\''b0\''e5\''ca\''c7(  )\''d6\''d0\''b5\''c4\''d2\''bb\''bf\''e9\''c7\''f8\''d3\''f2\''a1\''a3\par
}', '2');

INSERT INTO TBL_OPERATION (C_RecNo, M_Title, M_Answer, O_RudeCont, O_AimCont) VALUES
    ('2106001', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''d4\''da\''bf\''bc\''c9\''fa\''ce\''c4\''bc\''fe\''bc\''d0[%user%]\''cf\''c2\''d0\''c2\''bd\''a8\''ce\''c4\''bc\''fe\''bc\''d0EXAM\''a3\''ac\''b2\''a2\''bd\''ab\''ce\''c4\''bc\''feTEST.TXT\''b8\''b4\''d6\''c6\''b5\''bd\''c6\''e4\''d6\''d0\''a1\''a3\par
}', '1. 新建文件夹EXAM
2. 复制TEST.TXT到EXAM', X'504B0304140000000800726573756C742D32313036303031', X'504B030461696D2D32313036303031'),
    ('2106002', '{\rtf1\ansi\deff0{\fonttbl{\f0\fnil \u23435?\u20307?;}}\uc1\pard\f0\fs21 \u25171?\u24320?\u-32765?\u29983?\u25991?\u20214?\u22841?[%user%]\u19979?\u30340?\u25991?\u26723?WORD1.DOC\u-244?\u23558?\u26631?\u-26472?\u-29762?\u32622?\u20026?\u-24879?\u20307?\u12289?\u19977?\u21495?\u12290?\par
}', '1. 选中标题
2. 设置字体为黑体、字号为三号', NULL, X'61696D2D32313036303032'),
    ('2106003', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''b1\''e0\''d0\''b4\''b3\''cc\''d0\''f2\''a3\''ac\''c7\''f31\''b5\''bd100\''b5\''c4\''d5\''fb\''ca\''fd\''d6\''ae\''ba\''cd\''a3\''ac\''bd\''e1\''b9\''fb\''b4\''e6\''c8\''eb\''b1\''e4\''c1\''bfSUM\''a1\''a3\par
}', '使用For循环累加1到100', X'726573756C742D32313036303033', X'61696D2D32313036303033');

INSERT INTO Tbl_ChoiceVice (C_RecNo, C_ChoiceAnswer, M_answercont) VALUES
    ('2101001', 'A', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''d3\''b2\''c5\''cc\par
}'),
    ('2101001', 'B', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''c4\''da\''b4\''e6\par
}'),
    ('2101001', 'C', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''c8\''ed\''c5\''cc\par
}'),
    ('2101001', 'D', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''b9\''e2\''c5\''cc\par
}');

INSERT INTO tbl_public (C_Recno, M_Analysis) VALUES
    ('2106001', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''d4\''da\''d7\''ca\''d4\''b4\''b9\''dc\''c0\''ed\''c6\''f7\''d6\''d0\''d3\''c3\''a1\''b0\''d0\''c2\''bd\''a8-\''ce\''c4\''bc\''fe\''bc\''d0\''a1\''b1\''bd\''a8\''c1\''a2EXAM\''a3\''ac\''d4\''d9\''b8\''b4\''d6\''c6\''ce\''c4\''bc\''fe\''a1\''a3\par
}');
