-- Rows of the bank file JC01.mdb (bank JC01, written questions of every kind).

INSERT INTO TBL_CHOICE (C_RecNo, M_Title, C_Answer) VALUES
    ('1101001', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''bc\''c6\''cb\''e3\''bb\''fa\''d6\''d0\''b4\''e6\''b4\''a2\''ca\''fd\''be\''dd\''b5\''c4\''d7\''ee\''d0\''a1\''b5\''a5\''ce\''bb\''ca\''c7(  )\''a1\''a3\par
}', '1'),
    ('1101002', '{\rtf1\ansi\deff0{\fonttbl{\f0\fnil \u23435?\u20307?;}}\uc1\pard\f0\fs21 \u19990?\u30028?\u19978?\u31532?\u19968?\u21488?\u30005?\u23376?\u-29791?\u31639?\u26426?\u-29730?\u29983?\u20110?(  )\u24180?\u12290?\par
}', '2'),
    ('1101003', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''d4\''da\''bf\''bc\''c9\''fa\''ce\''c4\''bc\''fe\''bc\''d0[%user%]\''cf\''c2\''a3\''ac\''cf\''c2\''c1\''d0\''ce\''c4\''bc\''fe\''c3\''fb\''d6\''d0\''ba\''cf\''b7\''a8\''b5\''c4\''ca\''c7(  )\''a1\''a3\par
}', '4');

INSERT INTO TBL_CHOICES (C_RecNo, M_Title, C_Answer) VALUES
    ('1102001', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''cf\''c2\''c1\''d0\''c9\''e8\''b1\''b8\''d6\''d0\''a3\''ac\''ca\''f4\''d3\''da\''ca\''e4\''c8\''eb\''c9\''e8\''b1\''b8\''b5\''c4\''d3\''d0(  )\''a1\''a3\par
}', '11'),
    ('1102002', '{\rtf1\ansi\deff0{\fonttbl{\f0\fnil \u23435?\u20307?;}}\uc1\pard\f0\fs21 \u19979?\u21015?\u-28817?\u20214?\u20013?\u-244?\u23646?\u20110?\u25805?\u20316?\u31995?\u32479?\u30340?\u26377?(  )\u12290?\par
}', '3');

INSERT INTO TBL_YESNO (C_RecNo, M_Title, C_Answer) VALUES
    ('1103001', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 CPU\''ca\''c7\''bc\''c6\''cb\''e3\''bb\''fa\''b5\''c4\''ba\''cb\''d0\''c4\''b2\''bf\''bc\''fe\''a1\''a3\par
}', 'True'),
    ('1103002', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''c4\''da\''b4\''e6\''d6\''d0\''b5\''c4\''ca\''fd\''be\''dd\''d4\''da\''b6\''cf\''b5\''e7\''ba\''f3\''b2\''bb\''bb\''e1\''b6\''aa\''ca\''a7\''a1\''a3\par
}', 'False');

INSERT INTO TBL_FILL (C_RecNo, M_Title, C_Answer) VALUES
    ('1104001', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''bc\''c6\''cb\''e3\''bb\''fa\''b5\''c4\''ce\''e5\''b4\''f3\''b2\''bf\''bc\''fe\''ca\''c7\''d4\''cb\''cb\''e3\''c6\''f7\''a1\''a2\''bf\''d8\''d6\''c6\''c6\''f7\''a1\''a2\''b4\''e6\''b4\''a2\''c6\''f7\''a1\''a2\''ca\''e4\''c8\''eb\''c9\''e8\''b1\''b8\''ba\''cd____\''a1\''a3\par
}', '输出设备'),
    ('1104002', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 CPU\''d6\''f7\''d2\''aa\''d3\''c9____\''ba\''cd____\''d7\''e9\''b3\''c9\''a1\''a3\par
}', '运算器#ALU@控制器'),
    ('1108001', '{\rtf1\ansi\deff0{\fonttbl{\f0\fnil \u23435?\u20307?;}}\uc1\pard\f0\fs21 1 KB\u31561?\u20110?____\u23383?\u-32126?\u12290?\par
}', '1024');

INSERT INTO TBL_DISSERTATION (C_RecNo, M_Title, C_Answer) VALUES
    ('1105001', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''bc\''f2\''ca\''f6\''bc\''c6\''cb\''e3\''bb\''fa\''b2\''a1\''b6\''be\''b5\''c4\''d6\''f7\''d2\''aa\''cc\''d8\''b5\''e3\''a1\''a3\par
}', '传染性、破坏性、隐蔽性和潜伏性。');

INSERT INTO TBL_OTHER (C_RecNo, M_Title, C_Answer) VALUES
    ('1109001', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''d5\''e2\''ca\''c7\''d2\''bb\''b5\''c0\''cc\''e2\''d0\''cd\''b1\''ed\''d6\''ae\''cd\''e2\''b5\''c4\''ca\''d4\''cc\''e2\''a1\''a3\par
}', '无');

INSERT INTO Tbl_ChoiceVice (C_RecNo, C_ChoiceAnswer, M_answercont) VALUES
    ('1101001', 'C', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''d7\''d6(Word)\par
}'),
    ('1101001', 'A', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''ce\''bb(bit)\par
}'),
    ('1101001', 'D', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''cb\''ab\''d7\''d6\par
}'),
    ('1101001', 'B', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''d7\''d6\''bd\''da(Byte)\par
}'),
    ('1101002', 'B', '{\rtf1\ansi\deff0{\fonttbl{\f0\fnil \u23435?\u20307?;}}\uc1\pard\f0\fs21 1946\par
}'),
    ('1101002', 'A', '{\rtf1\ansi\deff0{\fonttbl{\f0\fnil \u23435?\u20307?;}}\uc1\pard\f0\fs21 1943\par
}'),
    ('1101002', 'D', '{\rtf1\ansi\deff0{\fonttbl{\f0\fnil \u23435?\u20307?;}}\uc1\pard\f0\fs21 1950\par
}'),
    ('1101002', 'C', '{\rtf1\ansi\deff0{\fonttbl{\f0\fnil \u23435?\u20307?;}}\uc1\pard\f0\fs21 1949\par
}'),
    ('1101003', 'A', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 a*b.txt\par
}'),
    ('1101003', 'B', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 a?b.txt\par
}'),
    ('1101003', 'C', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 ab.txt\par
}'),
    ('1101003', 'D', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 a|b.txt\par
}'),
    ('1102001', 'D', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''c9\''a8\''c3\''e8\''d2\''c7\par
}'),
    ('1102001', 'C', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''cf\''d4\''ca\''be\''c6\''f7\par
}'),
    ('1102001', 'B', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''ca\''f3\''b1\''ea\par
}'),
    ('1102001', 'A', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''bc\''fc\''c5\''cc\par
}'),
    ('1102002', 'A', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 Windows\par
}'),
    ('1102002', 'B', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 Linux\par
}'),
    ('1102002', 'C', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 Word\par
}'),
    ('1102002', 'D', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 Excel\par
}');

INSERT INTO tbl_public (C_Recno, M_Analysis) VALUES
    ('1101001', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''ce\''bb(bit)\''ca\''c7\''b4\''e6\''b4\''a2\''ca\''fd\''be\''dd\''b5\''c4\''d7\''ee\''d0\''a1\''b5\''a5\''ce\''bb\''a3\''ac\''d7\''d6\''bd\''da(Byte)\''ca\''c7\''b4\''e6\''b4\''a2\''c8\''dd\''c1\''bf\''b5\''c4\''bb\''f9\''b1\''be\''b5\''a5\''ce\''bb\''a1\''a3\par
}'),
    ('1101002', '{\rtf1\ansi\deff0{\fonttbl{\f0\fnil \u23435?\u20307?;}}\uc1\pard\f0\fs21 1946\u24180?\u-244?\u31532?\u19968?\u21488?\u30005?\u23376?\u-29791?\u31639?\u26426?ENIAC\u22312?\u32654?\u22269?\u-29730?\u29983?\u12290?\par
}'),
    ('1102001', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''bc\''fc\''c5\''cc\''a1\''a2\''ca\''f3\''b1\''ea\''ba\''cd\''c9\''a8\''c3\''e8\''d2\''c7\''ca\''c7\''ca\''e4\''c8\''eb\''c9\''e8\''b1\''b8\''a3\''ac\''cf\''d4\''ca\''be\''c6\''f7\''ca\''c7\''ca\''e4\''b3\''f6\''c9\''e8\''b1\''b8\''a1\''a3\par
}'),
    ('1103001', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 CPU\''b8\''ba\''d4\''f0\''d4\''cb\''cb\''e3\''ba\''cd\''bf\''d8\''d6\''c6\''a3\''ac\''ca\''c7\''bc\''c6\''cb\''e3\''bb\''fa\''b5\''c4\''ba\''cb\''d0\''c4\''b2\''bf\''bc\''fe\''a1\''a3\par
}'),
    ('1104001', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''ce\''e5\''b4\''f3\''b2\''bf\''bc\''fe\''a3\''ba\''d4\''cb\''cb\''e3\''c6\''f7\''a1\''a2\''bf\''d8\''d6\''c6\''c6\''f7\''a1\''a2\''b4\''e6\''b4\''a2\''c6\''f7\''a1\''a2\''ca\''e4\''c8\''eb\''c9\''e8\''b1\''b8\''ba\''cd\''ca\''e4\''b3\''f6\''c9\''e8\''b1\''b8\''a1\''a3\par
}'),
    ('1105001', NULL);
