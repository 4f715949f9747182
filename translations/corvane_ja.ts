<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Corvane</name>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>不明なオプション &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Usage: corvane [OPTION]... [FILE]...
Print photos (JPEG and Windows bitmap files) with a step-by-step wizard.
The FILEs are added to the photo list at start, in the order given.

  -h, --help     show this help and exit
  -v, --version  show the version and exit
  --             end of options: the names after it are files, even if they
                 begin with a dash
</source>
        <translation>使い方: corvane [オプション]... [ファイル]...
写真 (JPEG および Windows ビットマップ ファイル) をステップごとのウィザードで
印刷します。
起動時に、ファイルを指定された順序で写真リストに追加します。

  -h, --help     このヘルプを表示して終了する
  -v, --version  バージョン情報を表示して終了する
  --             オプションの終わり: これ以降の名前は、ダッシュで始まっていても
                 ファイルとして扱う
</translation>
    </message>
    <message>
        <source>Try &apos;corvane --help&apos; for more information.</source>
        <translation>詳しくは &apos;corvane --help&apos; を実行してください。</translation>
    </message>
    <message>
        <source>Corvane team</source>
        <translation>Corvane チーム</translation>
    </message>
    <message>
        <source>Contributors</source>
        <translation>貢献者</translation>
    </message>
    <message>
        <source>%1 %2, %3 x %4 pixels</source>
        <translation>%1 %2、%3 x %4 ピクセル</translation>
    </message>
    <message>
        <source>%1 pixels</source>
        <translation>%1 ピクセル</translation>
    </message>
    <message>
        <source>%1 pixels per inch</source>
        <translation>%1 ピクセル/インチ</translation>
    </message>
    <message>
        <source>%1 inches = about %2 cms</source>
        <translation>%1 インチ = 約 %2 cm</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>はい(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>いいえ(&amp;N)</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>メモリが不足しています</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>リストのインデックスが範囲外です (%1)</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>ファイル「%1」を開けません。%2</translation>
    </message>
    <message>
        <source>Is %1, not a file</source>
        <translation>ファイルではなく%1です</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>名前付きパイプ</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ソケット</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>特殊ファイル</translation>
    </message>
    <message>
        <source>Bitmap image is not valid</source>
        <translation>ビットマップ画像が無効です</translation>
    </message>
    <message>
        <source>JPEG error #%1</source>
        <translation>JPEG エラー #%1</translation>
    </message>
    <message>
        <source>The JPEG file has too many scans (more than %1)</source>
        <translation>JPEG ファイルのスキャン数が多すぎます (%1 を超えています)</translation>
    </message>
    <message>
        <source>Not enough memory for a bitmap of %1 x %2 pixels</source>
        <translation>%1 x %2 ピクセルのビットマップに必要なメモリが不足しています</translation>
    </message>
    <message>
        <source>Invalid pixel format: %1 bits per pixel</source>
        <translation>無効なピクセル形式です: %1 ビット/ピクセル</translation>
    </message>
    <message>
        <source>Invalid ImageList Index</source>
        <translation>ImageList のインデックスが無効です</translation>
    </message>
    <message>
        <source>There is no default printer currently selected</source>
        <translation>現在、既定のプリンターが選択されていません</translation>
    </message>
    <message>
        <source>Operation not supported on selected printer</source>
        <translation>選択されたプリンターではこの操作はサポートされていません</translation>
    </message>
    <message>
        <source>Printer selected is not valid</source>
        <translation>選択されたプリンターは無効です</translation>
    </message>
    <message>
        <source>Printing in progress</source>
        <translation>印刷中です</translation>
    </message>
    <message>
        <source>Printer index out of range</source>
        <translation>プリンターのインデックスが範囲外です</translation>
    </message>
    <message>
        <source>Cannot create the spool file of the job: %1</source>
        <translation>ジョブのスプール ファイルを作成できません: %1</translation>
    </message>
    <message>
        <source>Cannot write the spool file of the job: %1</source>
        <translation>ジョブのスプール ファイルに書き込めません: %1</translation>
    </message>
    <message>
        <source>the file was left incomplete</source>
        <translation>ファイルが不完全なままです</translation>
    </message>
    <message>
        <source>To &amp;Start Page</source>
        <translation>最初のページへ(&amp;S)</translation>
    </message>
    <message>
        <source>To &amp;Last Page</source>
        <translation>最後のページへ(&amp;L)</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; 戻る(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>次へ(&amp;N) &gt;</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>完了(&amp;F)</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>.</source>
        <extracomment>The full stop the error report ends a message with.</extracomment>
        <translation>。</translation>
    </message>
    <message>
        <source>Printer Properties</source>
        <translation>プリンターのプロパティ</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>用紙</translation>
    </message>
    <message>
        <source>Si&amp;ze:</source>
        <translation>サイズ(&amp;Z):</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>左:</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>上:</translation>
    </message>
    <message>
        <source>Right:</source>
        <translation>右:</translation>
    </message>
    <message>
        <source>Bottom:</source>
        <translation>下:</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>向き</translation>
    </message>
    <message>
        <source>&amp;Portrait</source>
        <translation>縦(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Landscape</source>
        <translation>横(&amp;L)</translation>
    </message>
    <message>
        <source>Printer options</source>
        <translation>プリンターのオプション</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>プリンター</translation>
    </message>
    <message>
        <source>P&amp;roperties...</source>
        <translation>プロパティ(&amp;R)...</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>名前(&amp;N):</translation>
    </message>
    <message>
        <source>&amp;Copies:</source>
        <translation>部数(&amp;C):</translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation>印刷設定</translation>
    </message>
    <message>
        <source>Resolve Conflicts</source>
        <translation>競合を解決</translation>
    </message>
    <message>
        <source>Custom size</source>
        <translation>カスタム サイズ</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>幅(&amp;W):</translation>
    </message>
    <message>
        <source>&amp;Height:</source>
        <translation>高さ(&amp;H):</translation>
    </message>
    <message>
        <source>In conflict with other settings</source>
        <translation>ほかの設定と競合しています</translation>
    </message>
    <message>
        <source>The printer cannot use these settings together: %1.</source>
        <translation>プリンターはこれらの設定を同時に使用できません: %1。</translation>
    </message>
    <message>
        <source>&amp;Unit:</source>
        <translation>単位(&amp;U):</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <translation>フォルダー</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>%1 ファイル</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>File &amp;name:</source>
        <translation>ファイル名(&amp;N):</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>ファイルの種類:</translation>
    </message>
</context>
<context>
    <name>corvane::TFDAbout</name>
    <message>
        <source>Corvane 2.0</source>
        <translation>Corvane 2.0</translation>
    </message>
    <message>
        <source>Credits :</source>
        <translation>クレジット:</translation>
    </message>
    <message>
        <source>Contacts :</source>
        <translation>連絡先:</translation>
    </message>
    <message>
        <source>Write an e-mail to the makers</source>
        <translation>開発者にメールを送る</translation>
    </message>
    <message>
        <source>Open the makers&apos; web site</source>
        <translation>開発者の Web サイトを開く</translation>
    </message>
    <message>
        <source>If you liked this Freeware, please make a small donation to the author...</source>
        <translation>気に入ったら、作者に少額の寄付をお願いします...</translation>
    </message>
    <message>
        <source>Open the donation page</source>
        <translation>寄付のページを開く</translation>
    </message>
</context>
<context>
    <name>corvane::TFMain</name>
    <message>
        <source>Corvane 2.0</source>
        <translation>Corvane 2.0</translation>
    </message>
    <message>
        <source>Do you want to quit ?</source>
        <translation>終了しますか?</translation>
    </message>
    <message>
        <source>Photo to print,</source>
        <translation>印刷する写真:</translation>
    </message>
    <message>
        <source> pixels</source>
        <translation> ピクセル</translation>
    </message>
    <message>
        <source>Welcome to Corvane 2.0</source>
        <translation>Corvane 2.0 へようこそ</translation>
    </message>
    <message>
        <source>You will now be able to master your photo prints.</source>
        <translation>これで写真の印刷を思いどおりに行えます。</translation>
    </message>
    <message>
        <source>Please click on the &quot;next&quot; button...</source>
        <translation>[次へ] ボタンをクリックしてください...</translation>
    </message>
    <message>
        <source>Please open image(s)</source>
        <translation>画像を開いてください</translation>
    </message>
    <message>
        <source>Please open one or more images to print...</source>
        <translation>印刷する画像を 1 つ以上開いてください...</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation>追加...</translation>
    </message>
    <message>
        <source>Remove selected</source>
        <translation>選択項目を削除</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>Progress of adding photos</source>
        <translation>写真の追加の進行状況</translation>
    </message>
    <message>
        <source>FileName</source>
        <translation>ファイル名</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>オプション</translation>
    </message>
    <message>
        <source>Photos to print</source>
        <translation>印刷する写真</translation>
    </message>
    <message>
        <source>Each photo&apos;s file name, size in pixels and options</source>
        <translation>各写真のファイル名、ピクセル単位のサイズ、オプション</translation>
    </message>
    <message>
        <source>Photo preview, no photo selected</source>
        <translation>写真のプレビュー、写真が選択されていません</translation>
    </message>
    <message>
        <source>Duplicate this photo...</source>
        <translation>この写真を複製...</translation>
    </message>
    <message>
        <source>Duplicate a photo</source>
        <translation>写真の複製</translation>
    </message>
    <message>
        <source>Here you can duplicate a photo</source>
        <translation>ここで写真を複製できます</translation>
    </message>
    <message>
        <source>Number of photos (X)</source>
        <translation>写真の数 (X)</translation>
    </message>
    <message>
        <source>Number of photos (Y)</source>
        <translation>写真の数 (Y)</translation>
    </message>
    <message>
        <source>Margin between photos (X)</source>
        <translation>写真の間隔 (X)</translation>
    </message>
    <message>
        <source>pixels</source>
        <translation>ピクセル</translation>
    </message>
    <message>
        <source>Margin between photos (Y)</source>
        <translation>写真の間隔 (Y)</translation>
    </message>
    <message>
        <source>in pixels</source>
        <translation>ピクセル単位</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>Tile sheet preview, empty</source>
        <translation>タイル シートのプレビュー、空</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Print Type</source>
        <translation>印刷の種類</translation>
    </message>
    <message>
        <source>Please select how you want your image to be print</source>
        <translation>画像の印刷方法を選択してください</translation>
    </message>
    <message>
        <source>Picture :</source>
        <translation>画像:</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>画像</translation>
    </message>
    <message>
        <source>Print Type :</source>
        <translation>印刷の種類:</translation>
    </message>
    <message>
        <source>Maximum size (center)</source>
        <translation>最大サイズ (中央)</translation>
    </message>
    <message>
        <source>Full page stretching</source>
        <translation>全面に引き伸ばす</translation>
    </message>
    <message>
        <source>Custom dimensions</source>
        <translation>カスタム サイズ</translation>
    </message>
    <message>
        <source>Will print the photo with the maximum size on the page without stretching it. It is the most used option.</source>
        <translation>写真を引き伸ばさずに、ページ上で最大のサイズで印刷します。最もよく使われるオプションです。</translation>
    </message>
    <message>
        <source>Will print the photo stretched over all the page. Be careful to the Portrait\Landscape property...</source>
        <translation>写真をページ全体に引き伸ばして印刷します。縦/横の設定に注意してください...</translation>
    </message>
    <message>
        <source>Will let you choose the EXACT dimensions of the photo. It is the best choice if you know perfectly the size of your image.</source>
        <translation>写真の「正確な」サイズを指定できます。画像のサイズが正確にわかっている場合に最適です。</translation>
    </message>
    <message>
        <source>Print Options</source>
        <translation>印刷オプション</translation>
    </message>
    <message>
        <source>Please select your final print options.</source>
        <translation>最終的な印刷オプションを選択してください。</translation>
    </message>
    <message>
        <source>Printer Options </source>
        <translation>プリンター オプション </translation>
    </message>
    <message>
        <source>Paper informations </source>
        <translation>用紙情報 </translation>
    </message>
    <message>
        <source>Image Informations</source>
        <translation>画像情報</translation>
    </message>
    <message>
        <source>Printer name :</source>
        <translation>プリンター名:</translation>
    </message>
    <message>
        <source>Printer name</source>
        <translation>プリンター名</translation>
    </message>
    <message>
        <source>Page orientation :</source>
        <translation>印刷の向き:</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>縦</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>横</translation>
    </message>
    <message>
        <source>Other :</source>
        <translation>その他:</translation>
    </message>
    <message>
        <source>Center the image</source>
        <translation>中央に配置</translation>
    </message>
    <message>
        <source>Custom Dimension</source>
        <translation>カスタム サイズ</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>インチ</translation>
    </message>
    <message>
        <source>cms</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>Height :</source>
        <translation>高さ:</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>幅</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高さ</translation>
    </message>
    <message>
        <source>Width unit</source>
        <translation>幅の単位</translation>
    </message>
    <message>
        <source>Height unit</source>
        <translation>高さの単位</translation>
    </message>
    <message>
        <source>Note : you can also set these options in the printer settings dialog...</source>
        <translation>注: これらはプリンターの設定ダイアログでも設定できます...</translation>
    </message>
    <message>
        <source>Page Dimensions :</source>
        <translation>ページ サイズ:</translation>
    </message>
    <message>
        <source>Heigth :</source>
        <translation>高さ:</translation>
    </message>
    <message>
        <source>Printer Settings...</source>
        <translation>プリンター設定...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>印刷...</translation>
    </message>
    <message>
        <source>Photo to print, none yet</source>
        <translation>印刷する写真、まだありません</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>情報...</translation>
    </message>
    <message>
        <source>Donate...</source>
        <translation>寄付...</translation>
    </message>
    <message>
        <source>Bitmaps and JPEGs</source>
        <translation>ビットマップと JPEG</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>すべてのファイル</translation>
    </message>
    <message>
        <source>Illustration of %1</source>
        <translation>%1 の図</translation>
    </message>
    <message>
        <source>Preview of</source>
        <translation>プレビュー:</translation>
    </message>
    <message>
        <source>Un-duplicate</source>
        <translation>複製を解除</translation>
    </message>
    <message>
        <source>Photo to duplicate,</source>
        <translation>複製する写真:</translation>
    </message>
    <message>
        <source>Tile sheet of</source>
        <translation>タイル シート:</translation>
    </message>
    <message>
        <source>%1 x %2 copies, %3 and %4 pixels apart</source>
        <translation>%1 x %2 枚のコピー、間隔 %3 と %4 ピクセル</translation>
    </message>
    <message>
        <source>Duplicated</source>
        <translation>複製済み</translation>
    </message>
    <message>
        <source>Do you want to print the image with theses settings ?</source>
        <translation>この設定で画像を印刷しますか?</translation>
    </message>
    <message>
        <source>Width :</source>
        <comment>custom size, beside its field</comment>
        <translation>幅:</translation>
    </message>
    <message>
        <source>Width :</source>
        <comment>paper panel, above its values</comment>
        <translation>幅:</translation>
    </message>
    <message>
        <source>Adding photos: %1 of %2</source>
        <extracomment>The progress window of adding photos: how many of the chosen photos are added so far.</extracomment>
        <translation>写真を追加しています：%2 枚中 %1 枚</translation>
    </message>
</context>
</TS>
