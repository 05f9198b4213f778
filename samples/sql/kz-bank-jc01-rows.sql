-- Rows of the KZ set's bank file JC01KZ.mdb: analyses of the second set only.

INSERT INTO tbl_public (C_Recno, M_Analysis) VALUES
    ('1101002', '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}\viewkind4\uc1\pard\lang2052\f0\fs21 \''c0\''a9\''d5\''b9\''c6\''c0\''ce\''f6\''a3\''baENIAC\''d3\''da1946\''c4\''ea2\''d4\''c2\''d4\''da\''b1\''f6\''cf\''a6\''b7\''a8\''c4\''e1\''d1\''c7\''b4\''f3\''d1\''a7\''b5\''ae\''c9\''fa\''a1\''a3\par
}'),
    ('1102001', '{\rtf1\ansi\deff0{\fonttbl{\f0\fnil \u23435?\u20307?;}}\uc1\pard\f0\fs21 \u25193?\u23637?\u-29756?\u26512?\u-230?\u24120?\u-30271?\u-28781?\u20837?\u-29762?\u22791?\u-28712?\u26377?\u20809?\u31508?\u12289?\u25968?\u30721?\u30456?\u26426?\u21644?\u-24922?\u20811?\u-26418?\u12290?\par
}');
